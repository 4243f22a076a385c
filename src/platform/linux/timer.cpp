// Linux has no socket subsystem to start; the tick runs on a thread of the
// library's own; a never-connected stream socket is reported ready at once,
// so waits are made on the monotonic clock instead of on the socket.
#include <sys/prctl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <thread>

#include "platform/timer.h"

namespace velmor::platform {

namespace {

constexpr long kNanosPerSecond = 1'000'000'000;
constexpr long kTickNanos = 1'000'000;
// A sleeping thread wakes some tens of microseconds after its deadline; a
// wait sleeps until this long before its end and spins the rest.
constexpr long kSpinNanos = 60'000;

// Moves the time by nanos, forward or back.
void advance(timespec& time, long long nanos) {
    long long total = static_cast<long long>(time.tv_nsec) + nanos;
    long long seconds = total / kNanosPerSecond;
    long long rest = total % kNanosPerSecond;
    if (rest < 0) {
        rest += kNanosPerSecond;
        --seconds;
    }
    time.tv_sec += static_cast<time_t>(seconds);
    time.tv_nsec = static_cast<long>(rest);
}

long long nanosUntil(const timespec& time) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<long long>(time.tv_sec) - now.tv_sec) * kNanosPerSecond + (time.tv_nsec - now.tv_nsec);
}

// Sleeps until the absolute monotonic time; 0 or the error of the sleep.
int sleepUntil(const timespec& deadline) {
    int error;
    while ((error = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr)) == EINTR) {
    }
    return error;
}

// The default slack of 50 us would make every wait that much late.
constexpr unsigned long kLowSlackNanos = 1;

class LowTimerSlack {
public:
    LowTimerSlack() : previous_(prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL)) { set(kLowSlackNanos); }
    ~LowTimerSlack() {
        if (previous_ > 0) set(static_cast<unsigned long>(previous_));
    }

private:
    static void set(unsigned long nanos) { prctl(PR_SET_TIMERSLACK, nanos, 0UL, 0UL, 0UL); }
    int previous_;
};

class PeriodicTimer {
public:
    explicit PeriodicTimer(std::function<void()> tick) : thread_([this, tick = std::move(tick)] { run(tick); }) {}
    ~PeriodicTimer() {
        stopping_ = true;
        thread_.join();
    }

private:
    void run(const std::function<void()>& tick) {
        LowTimerSlack lowSlack;
        timespec next;
        clock_gettime(CLOCK_MONOTONIC, &next);
        while (!stopping_) {
            advance(next, kTickNanos);
            sleepUntil(next);
            if (!stopping_) tick();
        }
    }

    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Running timers by id. Only the application's calls touch it, one at a time.
// A timer still running at unload is stopped with it, before its code goes.
std::map<uint32_t, std::unique_ptr<PeriodicTimer>>& timers() {
    static std::map<uint32_t, std::unique_ptr<PeriodicTimer>> running;
    return running;
}

}  // namespace

void startSocketSubsystem() {}
void stopSocketSubsystem() {}

PlatformSocket openStreamSocket() { return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }

void closeSocket(PlatformSocket socket) { ::close(socket); }

void tickSocket(PlatformSocket socket) {
    static const char kTickText[] = "123";
    char scratch[8];
    ::send(socket, kTickText, sizeof kTickText, MSG_NOSIGNAL);
    ::recv(socket, scratch, sizeof scratch, MSG_DONTWAIT);
}

uint32_t startPeriodicTimer(std::function<void()> tick) {
    static uint32_t lastId = 0;
    uint32_t id = ++lastId == 0 ? ++lastId : lastId;
    timers()[id] = std::make_unique<PeriodicTimer>(std::move(tick));
    return id;
}

void stopPeriodicTimer(uint32_t timerId) { timers().erase(timerId); }

int waitMicroseconds(PlatformSocket, uint32_t microseconds) {
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    advance(deadline, static_cast<long long>(microseconds) * 1000);
    timespec wake = deadline;
    advance(wake, -kSpinNanos);
    {
        // Only for the wait: the caller's thread keeps its own slack otherwise.
        LowTimerSlack lowSlack;
        if (int error = sleepUntil(wake)) return error;
    }
    while (nanosUntil(deadline) > 0) {
    }
    return 0;
}

}  // namespace velmor::platform
