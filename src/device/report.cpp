/*
 * Turns an application's 64-byte report into the one meant for the device. Byte 1 is translated
 * through a table of code ranges, byte 0 is set from the device path, and an unknown code or an
 * oversized length yields no report.
 */
#include "device/report.h"

#include <algorithm>
#include <cstring>

namespace velmor::device {

namespace {

constexpr uint8_t kUncheckedLengthCommand = 0x20;
constexpr int kTwinOffset = 100;  // codes 100-149 repeat codes 0-49

// Device commands by application code, for codes below kTwinOffset. Codes
// 45-49 exist only as twins (145-149), continuing the last range.
struct CodeRange {
    int first;
    int last;
    int shift;  // device command = code + shift
};
constexpr CodeRange kCodeRanges[] = {
    {0, 27, +1},    // 0x01-0x1C
    {28, 37, +36},  // 0x40-0x49
    {38, 49, -8},   // 0x1E-0x29
};
constexpr int kLastCodeWithoutTwin = 44;

}  // namespace

// Code 28 gives 28 + 36 = 64 (0x40). Code 145 folds to 45 and gives 45 - 8 = 37 (0x25), while a
// plain 45 gives nothing. Codes from 150 up fold to 50 or more, which no range covers.
std::optional<uint8_t> deviceCommand(uint8_t applicationCode) {
    int code = applicationCode;
    bool twin = code >= kTwinOffset;
    if (twin) code -= kTwinOffset;
    if (!twin && code > kLastCodeWithoutTwin) return std::nullopt;
    for (const CodeRange& range : kCodeRanges) {
        if (code >= range.first && code <= range.last) return static_cast<uint8_t>(code + range.shift);
    }
    return std::nullopt;
}

uint8_t reportIdForPath(const char* path) { return std::strstr(path, "col06") != nullptr ? 6 : 1; }

std::optional<Report> outgoingReport(const uint8_t* applicationReport, const char* path) {
    Report report;
    std::copy_n(applicationReport, kReportSize, report.begin());
    std::optional<uint8_t> command = deviceCommand(report[1]);
    if (!command) return std::nullopt;
    report[0] = reportIdForPath(path);
    report[1] = *command;
    // The exemption tests the translated command, so it applies to application codes 40 and 140.
    // For the others a length of 58 passes and 59 is refused.
    if (report[kLengthByte] > kPayloadSize && *command != kUncheckedLengthCommand) return std::nullopt;
    return report;
}

Report request(uint8_t reportId, uint8_t command) {
    Report report{};
    report[0] = reportId;
    report[1] = command;
    return report;
}

std::string payloadText(const Report& report) {
    const char* payload = reinterpret_cast<const char*>(report.data() + kPayloadOffset);
    // A full payload holds no NUL, so the search must stop at its end.
    return std::string(payload, strnlen(payload, kPayloadSize));
}

}  // namespace velmor::device
