// The 64-byte report frame shared by the application's reports and the
// library's own requests, and the translation of the application's command
// codes into the device's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velmor::device {

constexpr size_t kReportSize = 64;
constexpr size_t kLengthByte = 5;
constexpr size_t kPayloadOffset = 6;
constexpr size_t kPayloadSize = kReportSize - kPayloadOffset;  // 58

using Report = std::array<uint8_t, kReportSize>;

// The device command for an application code, or nothing for a code that has none.
std::optional<uint8_t> deviceCommand(uint8_t applicationCode);

// 6 on a path of top-level collection 6, otherwise 1.
uint8_t reportIdForPath(const char* path);

// The report that leaves for the application's 64 bytes, or nothing when
// the report is refused.
std::optional<Report> outgoingReport(const uint8_t* applicationReport, const char* path);

// A request of the library's own: report ID and command, the rest zero.
Report request(uint8_t reportId, uint8_t command);

// The payload as text: up to the first NUL, at most 58 characters.
std::string payloadText(const Report& report);

}  // namespace velmor::device
