// A report handle is a file descriptor of a hidraw node, opened by the
// application. Each write sends one report and each read returns one.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/report_file.h"

namespace velmor::platform {

ReportFile::ReportFile(PlatformFileHandle handle) : handle_(handle) {}

bool ReportFile::write(const uint8_t* report, size_t size) const {
    ssize_t written;
    do {
        written = ::write(handle_, report, size);
    } while (written < 0 && errno == EINTR);
    return written == static_cast<ssize_t>(size);
}

ReadResult ReportFile::read(uint8_t* buffer, size_t size, std::chrono::milliseconds timeout) const {
    pollfd waiting{handle_, POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        int ready = ::poll(&waiting, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return ReadResult::Failed;
        if (ready == 0) return ReadResult::TimedOut;
        break;
    }
    ssize_t got;
    do {
        got = ::read(handle_, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got > 0 ? ReadResult::Report : ReadResult::Failed;
}

}  // namespace velmor::platform
