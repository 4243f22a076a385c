/*
 * Turns one output report into the list of answers a simulated keyboard gives, each with a delay
 * counted from the request. A non-empty script in the firmware settings overrides everything;
 * otherwise byte 1 selects the command. An empty list means silence. Only the script and
 * early-identity counters change between calls, so the order of requests matters for those two.
 */
#include <algorithm>

#include "simulator/simhid.h"

namespace simhid {

namespace {

constexpr uint8_t kDeviceInfo = 0x01;
constexpr uint8_t kIdentity = 0x0D;
constexpr uint8_t kFirmwareData = 0x0C;
constexpr size_t kDeviceInfoByte = 11;
constexpr size_t kPayload = 6;

Bytes bytes(const Report& report) { return Bytes(report.begin(), report.end()); }

}  // namespace

Report textReport(uint8_t reportId, uint8_t command, const std::string& text) {
    Report report{};
    report[0] = reportId;
    report[1] = command;
    // At most 58 bytes (64 - 6) fit; longer text is cut, and byte 5 holds the cut length.
    size_t length = std::min(text.size(), kReportSize - kPayload);
    report[5] = static_cast<uint8_t>(length);
    std::copy_n(text.begin(), length, report.begin() + kPayload);
    return report;
}

std::vector<FirmwareModel::Answer> FirmwareModel::scripted() {
    const auto& script = firmware_.scriptedAnswers;
    // The script must not be empty, or size() - 1 wraps. With two entries, requests get 0, 1, 1
    // and so on; the counter itself keeps growing, and hangsUp() compares it with the script's
    // size.
    const std::vector<Bytes>& entry = script[std::min(scriptedRequests_++, script.size() - 1)];
    std::vector<Answer> answers;
    for (const Bytes& report : entry) answers.push_back({report, firmware_.answerDelay});
    return answers;
}

std::vector<FirmwareModel::Answer> FirmwareModel::respond(const uint8_t* report, size_t size) {
    // Comes before the size check, so even a short report uses up a script entry.
    if (!firmware_.scriptedAnswers.empty()) return scripted();
    if (size < kPayload) return {};
    const uint8_t reportId = report[0];
    const std::chrono::microseconds delay = firmware_.answerDelay;
    switch (report[1]) {
    case kDeviceInfo: {
        if (!firmware_.answersDeviceInfo) return {};
        Report answer = textReport(reportId, kDeviceInfo, "");
        answer[kDeviceInfoByte] = firmware_.deviceInfoByte;
        return {{bytes(answer), delay}};
    }
    case kIdentity: {
        if (!firmware_.answersIdentity) return {};
        const std::vector<std::string>& early = firmware_.earlyIdentityAnswers;
        if (identityRequests_ < early.size()) {
            return {{bytes(textReport(reportId, firmware_.identityAnswerCommand, early[identityRequests_++])), delay}};
        }
        std::vector<Answer> answers{
            {bytes(textReport(reportId, firmware_.identityAnswerCommand, firmware_.identityText)), delay}};
        if (!firmware_.buildTime.empty()) {
            // Delays count from the request, hence the sum. This answer keeps command 0x0D even
            // when identityAnswerCommand differs.
            answers.push_back(
                {bytes(textReport(reportId, kIdentity, firmware_.buildTime)), delay + firmware_.buildTimeDelay});
        }
        return answers;
    }
    case kFirmwareData: {
        // High byte first: 0x01, 0x02 is packet 258.
        int packet = report[3] << 8 | report[4];
        bool closing = packet == 0xFFFF;
        bool silent = firmware_.silentFromPacket >= 0 && packet >= firmware_.silentFromPacket;
        if (closing || silent) return {};
        auto status = firmware_.packetStatus.find(packet);
        Report answer{};
        answer[0] = reportId;
        answer[1] = kFirmwareData;
        answer[2] = status == firmware_.packetStatus.end() ? 0 : status->second;
        return {{bytes(answer), delay}};
    }
    default:
        return {};
    }
}

}  // namespace simhid
