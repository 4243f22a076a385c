#include "device/info_query.h"

#include <hidapi.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "device/device_state.h"
#include "device/report.h"
#include "frame/diagnostics.h"
#include "frame/fixed_text.h"
#include "frame/status.h"
#include "platform/hid_paths.h"

namespace velmor::device {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kOpenAttempts = 4;
constexpr uint8_t kDeviceInfoCommand = 0x01;
constexpr uint8_t kIdentityCommand = 0x0D;
constexpr size_t kDeviceInfoByte = 11;
// Each answer is awaited up to this long and taken as soon as it arrives,
// so a quick device is queried in a few milliseconds.
constexpr std::chrono::milliseconds kAnswerWindow{250};
// An identity answer containing ':' is asked for again, this many times at
// most, so that a device that never gives its identity cannot hold the
// caller for ever.
constexpr int kIdentityRepeats = 8;

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// n separators give n + 1 parts, empty ones included: "a,b," is a, b and "".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

int monthNumber(const std::string& name) {
    for (size_t i = 0; i < std::size(kMonths); ++i) {
        if (name == kMonths[i]) return static_cast<int>(i) + 1;
    }
    // An unknown name counts as January.
    return 1;
}

// The initial values are also the results for a device that leaves out the device info or the
// build time.
struct Answers {
    int32_t deviceInfoByte = 0;
    std::vector<std::string> identityFields;
    std::string buildTime;
};

// Borrows the handle without closing it, so dev must stay open until run returns.
class Query {
public:
    Query(hid_device* dev, uint8_t reportId) : dev_(dev), reportId_(reportId) {}

    std::optional<Answers> run() {
        Answers answers;
        send(kDeviceInfoCommand);
        // Without an answer the byte stays 0 and the query goes on to the identity.
        if (std::optional<Report> info = readBefore(windowEnd())) answers.deviceInfoByte = (*info)[kDeviceInfoByte];
        // The first request plus 8 repeats makes 9 at most. With the device info window that is 10
        // windows of 250 ms, about 2.5 seconds of waiting in the worst case.
        for (int request = 0; request <= kIdentityRepeats; ++request) {
            send(kIdentityCommand);
            // One deadline covers both reads that follow. If the identity takes 100 ms, the build
            // time has the remaining 150 ms.
            Clock::time_point end = windowEnd();
            std::optional<Report> identity = readBefore(end);
            // Byte 1 must repeat the command. Any other report, such as a late answer to the
            // device info request, ends the query and is not skipped.
            if (!identity || (*identity)[1] != kIdentityCommand) return std::nullopt;
            std::string text = payloadText(*identity);
            if (text.find(':') != std::string::npos) continue;
            answers.identityFields = split(text, ',');
            // The build time follows the identity answer within its window.
            if (std::optional<Report> buildTime = readBefore(end)) {
                answers.buildTime = formatBuildTime(payloadText(*buildTime));
            }
            return answers;
        }
        return std::nullopt;
    }

private:
    void send(uint8_t command) {
        Report report = request(reportId_, command);
        hid_write(dev_, report.data(), report.size());
    }

    static Clock::time_point windowEnd() { return Clock::now() + kAnswerWindow; }

    std::optional<Report> readBefore(Clock::time_point end) {
        // Rounded up, so that a remaining 0.4 ms still waits 1 ms and does not turn into a mere
        // poll.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        Report report{};
        // Once the deadline has passed the difference is negative, and hidapi takes a timeout of
        // -1 as waiting without limit. Holding it at 0 turns that into a poll.
        int got = hid_read_timeout(dev_, report.data(), report.size(), std::max<int>(left.count(), 0));
        // Timeout and read error are treated alike. After a short report the remaining bytes are
        // zero, since report starts cleared.
        if (got <= 0) return std::nullopt;
        return report;
    }

    hid_device* dev_;
    uint8_t reportId_;
};

hid_device* openForQuery(const char* path) {
    std::string node = platform::openablePath(path);
    // Tries up to four times in direct succession, with no pause in between.
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (hid_device* dev = hid_open_path(node.c_str())) return dev;
    }
    return nullptr;
}

std::string field(const std::vector<std::string>& fields, size_t number) {
    // number counts from 1 and must not be 0. A field beyond the end is empty, so an identity of
    // five parts leaves the sixth field blank.
    return number <= fields.size() ? fields[number - 1] : std::string();
}

// The record enumeration made for the path; a path never listed gets one
// that holds only the path.
HidDeviceInfoStu listedRecord(const char* path) {
    auto listed = deviceMap.find(path);
    // Returns a copy, so the names filled in by the query do not change the entry in deviceMap.
    if (listed != deviceMap.end()) return listed->second;
    HidDeviceInfoStu record{};
    frame::copyText(record.path, path);
    return record;
}

}  // namespace

// Turns "Mar  5 2024,10:20:30" into "2024/3/5 10:20:30". Reading by words absorbs the double space
// before a one-digit day, and neither month nor day is padded. Text without a time after the
// comma, or with fewer than three date words, gives an empty result.
std::string formatBuildTime(const std::string& text) {
    std::vector<std::string> dateAndTime = split(text, ',');
    if (dateAndTime.size() < 2 || dateAndTime[1].empty()) return {};
    std::istringstream date(dateAndTime[0]);
    std::string month, day, year;
    if (!(date >> month >> day >> year)) return {};
    return year + "/" + std::to_string(monthNumber(month)) + "/" + day + " " + dateAndTime[1];
}

bool queryDeviceAndFirmware(const char* path, HidDeviceInfoStu* device, FirmwareInfoStu* firmware) {
    if (!frame::validArguments(path != nullptr && device != nullptr && firmware != nullptr)) return false;
    hid_device* dev = openForQuery(path);
    if (dev == nullptr) return false;
    std::optional<Answers> answers = Query(dev, reportIdForPath(path)).run();
    hid_close(dev);
    if (!answers) return false;

    const std::vector<std::string>& fields = answers->identityFields;
    for (const std::string& text : fields) frame::diagnostic(frame::message::kIdentityField, text.c_str());
    std::string familyName = field(fields, 1) + field(fields, 2) + field(fields, 3) + field(fields, 4);

    HidDeviceInfoStu record = listedRecord(path);
    frame::copyText(record.hidName, field(fields, 5).c_str());
    frame::copyText(record.nucName, familyName.c_str());
    record.deviceInfoByte = answers->deviceInfoByte;
    *device = record;

    frame::copyText(firmware->nucPart1, field(fields, 1).c_str());
    frame::copyText(firmware->nucPart2, field(fields, 2).c_str());
    frame::copyText(firmware->nucPart3, field(fields, 3).c_str());
    frame::copyText(firmware->nucPart4, field(fields, 4).c_str());
    frame::copyText(firmware->hidName, field(fields, 5).c_str());
    frame::copyText(firmware->infoField6, field(fields, 6).c_str());
    frame::copyText(firmware->buildTime, answers->buildTime.c_str());
    frame::copyText(firmware->path, path);
    frame::copyText(firmware->infoField6Copy, field(fields, 6).c_str());
    return true;
}

}  // namespace velmor::device
