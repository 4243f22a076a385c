#include "device/timer.h"

#include <memory>
#include <new>
#include <vector>

#include "frame/diagnostics.h"
#include "platform/timer.h"

namespace velmor::device {

namespace {

// Every timer object ever created: callers keep pointers to them after Stop,
// so they stay until the library is unloaded.
std::vector<std::unique_ptr<HighPrecisionTimer>>& timerObjects() {
    static std::vector<std::unique_ptr<HighPrecisionTimer>> objects;
    return objects;
}

}  // namespace

HighPrecisionTimerHandles createTimer() {
    platform::startSocketSubsystem();
    PlatformSocket socket = platform::openStreamSocket();
    std::unique_ptr<HighPrecisionTimer> timer(new (std::nothrow) HighPrecisionTimer{0, false, socket});
    if (!timer) return {nullptr, socket};
    timerObjects().push_back(std::move(timer));
    return {timerObjects().back().get(), socket};
}

void runTimerWait(uint32_t microseconds, PlatformSocket socket) {
    int error = platform::waitMicroseconds(socket, microseconds);
    if (error != 0) frame::diagnostic(frame::message::kTimerError, error);
}

void startTimer(HighPrecisionTimer* timer) {
    // A running timer keeps its one tick; a stopped one has no socket left.
    if (timer == nullptr || timer->running || timer->socket == platform::kNoSocket) return;
    PlatformSocket socket = timer->socket;
    timer->timerId = platform::startPeriodicTimer([socket] { platform::tickSocket(socket); });
    timer->running = true;
}

void stopTimer(HighPrecisionTimer* timer, PlatformSocket socket) {
    if (timer != nullptr && timer->running) {
        platform::stopPeriodicTimer(timer->timerId);
        timer->timerId = 0;
        timer->running = false;
    }
    // The socket is closed once: a second Stop must not close a descriptor
    // that the process has since reused.
    bool socketOpen = socket != platform::kNoSocket && (timer == nullptr || timer->socket == socket);
    if (!socketOpen) return;
    platform::closeSocket(socket);
    platform::stopSocketSubsystem();
    if (timer != nullptr) timer->socket = platform::kNoSocket;
}

}  // namespace velmor::device
