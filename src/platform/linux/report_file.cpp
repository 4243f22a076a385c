// A report handle is a file descriptor of a hidraw node, opened by the
// application. Each write sends one report and each read returns one.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/linux/pipe_signal.h"
#include "platform/report_file.h"

namespace velmor::platform {

ReportFile::ReportFile(PlatformFileHandle handle) : handle_(handle) {}

namespace {

// One write that raises no SIGPIPE when the reader is gone: a socket is told
// so itself; any other handle (a pipe, say) writes with the signal blocked.
ssize_t writeWithoutPipeSignal(int handle, const uint8_t* report, size_t size) {
    ssize_t written = ::send(handle, report, size, MSG_NOSIGNAL);
    if (written >= 0 || errno != ENOTSOCK) return written;
    PipeSignalBlock noSignal;
    return ::write(handle, report, size);
}

}  // namespace

bool ReportFile::write(const uint8_t* report, size_t size) const {
    ssize_t written;
    do {
        written = writeWithoutPipeSignal(handle_, report, size);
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
