#include "device/timer.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "frame/diagnostics.h"
#include "frame/status.h"
#include "platform/timer.h"

namespace velmor::device {

namespace {

// Every timer object ever created: callers keep pointers to them after Stop,
// so they stay until the library is unloaded.
std::vector<std::unique_ptr<HighPrecisionTimer>>& timerObjects() {
    static std::vector<std::unique_ptr<HighPrecisionTimer>> objects;
    return objects;
}

// The sockets the library opened for timers and has not closed yet. A Stop
// closes only one of these: a record may carry any number (a zeroed one
// carries 0, the application's standard input), and a socket closed once
// may since have been reused by the application.
std::vector<PlatformSocket>& openTimerSockets() {
    static std::vector<PlatformSocket> sockets;
    return sockets;
}

bool forgetOpenSocket(PlatformSocket socket) {
    std::vector<PlatformSocket>& sockets = openTimerSockets();
    auto found = std::find(sockets.begin(), sockets.end(), socket);
    if (found == sockets.end()) return false;
    sockets.erase(found);
    return true;
}

}  // namespace

HighPrecisionTimerHandles createTimer() {
    platform::startSocketSubsystem();
    PlatformSocket socket = platform::openStreamSocket();
    if (socket != platform::kNoSocket) openTimerSockets().push_back(socket);
    std::unique_ptr<HighPrecisionTimer> timer(new (std::nothrow) HighPrecisionTimer{0, false, socket});
    if (!timer) return {nullptr, socket};
    timerObjects().push_back(std::move(timer));
    return {timerObjects().back().get(), socket};
}

void runTimerWait(uint32_t microseconds, PlatformSocket socket) {
    int error = platform::waitMicroseconds(socket, microseconds);
    if (error == 0) return;
    frame::diagnostic(frame::message::kTimerError, error);
    frame::noteFailure(VELMOR_STATUS_FAILED);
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
    // The socket is closed once, and only when it is the timer's own.
    bool timersSocket = timer == nullptr || timer->socket == socket;
    if (!timersSocket || !forgetOpenSocket(socket)) return;
    platform::closeSocket(socket);
    platform::stopSocketSubsystem();
    if (timer != nullptr) timer->socket = platform::kNoSocket;
}

}  // namespace velmor::device
