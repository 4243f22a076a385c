// Reports on a platform file handle that the application opened.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "velmorSdk.h"

namespace velmor::platform {

enum class ReadResult { Report, Failed, TimedOut };

// Whole 64-byte reports on a handle that the application opened.
class ReportFile {
public:
    explicit ReportFile(PlatformFileHandle handle);
    bool write(const uint8_t* report, size_t size) const;
    // Waits up to `timeout` for one report; `buffer` receives at most `size` bytes.
    ReadResult read(uint8_t* buffer, size_t size, std::chrono::milliseconds timeout) const;

private:
    PlatformFileHandle handle_;
};

}  // namespace velmor::platform
