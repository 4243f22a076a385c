// Winsock is started (version 1.1) and stopped with each timer; the tick is
// a multimedia timer of 1 ms period and resolution, whose synchronous kill
// waits for a tick in progress. Waits sleep on a high-resolution waitable
// timer until shortly before their end and spin on the performance counter
// for the rest.
#include <winsock2.h>
#include <windows.h>
#include <mmsystem.h>

#include <map>
#include <memory>

#include "platform/timer.h"
#include "platform/windows/timers.h"

namespace velmor::platform {

namespace {

constexpr UINT kTickMillis = 1;

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// Running timers by id with their ticks. Only the application's calls touch
// it, one at a time. It is never destroyed: at process exit the timer thread
// is gone already, and a timer still running when the library is freed is
// stopped by the library's unload (stopRunningTimers).
std::map<UINT, std::unique_ptr<std::function<void()>>>& timers() {
    static auto* running = new std::map<UINT, std::unique_ptr<std::function<void()>>>;
    return *running;
}

void CALLBACK onTick(UINT, UINT, DWORD_PTR context, DWORD_PTR, DWORD_PTR) {
    (*reinterpret_cast<std::function<void()>*>(context))();
}

int64_t counterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Sleeps until `due` performance-counter ticks; false when the timer failed.
bool sleepUntil(int64_t due, int64_t frequency, int64_t spinTicks) {
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (timer == nullptr) {
        // Older systems know only the plain timer, of scheduler resolution.
        timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
        spinTicks = frequency / 64;
    }
    if (timer == nullptr) return false;
    int64_t sleepTicks = due - spinTicks - counterNow();
    bool ok = true;
    if (sleepTicks > 0) {
        // Relative time, in 100-ns units, as a negative number.
        LARGE_INTEGER relative;
        relative.QuadPart = -(sleepTicks * 10'000'000 / frequency);
        ok = SetWaitableTimer(timer, &relative, 0, nullptr, nullptr, FALSE) &&
             WaitForSingleObject(timer, INFINITE) == WAIT_OBJECT_0;
    }
    CloseHandle(timer);
    return ok;
}

}  // namespace

void startSocketSubsystem() {
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
}

void stopSocketSubsystem() { WSACleanup(); }

PlatformSocket openStreamSocket() { return ::socket(AF_INET, SOCK_STREAM, 0); }

void closeSocket(PlatformSocket socket) { ::closesocket(socket); }

void tickSocket(PlatformSocket socket) {
    static const char kTickText[] = "123";
    char scratch[8];
    ::send(socket, kTickText, sizeof kTickText, 0);
    ::recv(socket, scratch, sizeof scratch, 0);
}

uint32_t startPeriodicTimer(std::function<void()> tick) {
    auto context = std::make_unique<std::function<void()>>(std::move(tick));
    timeBeginPeriod(kTickMillis);
    UINT id = timeSetEvent(kTickMillis, kTickMillis, onTick, reinterpret_cast<DWORD_PTR>(context.get()),
                           TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
    if (id == 0) {
        timeEndPeriod(kTickMillis);
        return 0;
    }
    timers()[id] = std::move(context);
    return id;
}

void stopPeriodicTimer(uint32_t timerId) {
    auto timer = timers().find(timerId);
    if (timer == timers().end()) return;
    timeKillEvent(timerId);
    timeEndPeriod(kTickMillis);
    timers().erase(timer);
}

void stopRunningTimers() {
    while (!timers().empty()) stopPeriodicTimer(timers().begin()->first);
}

int waitMicroseconds(PlatformSocket, uint32_t microseconds) {
    // An error left on the thread before the wait is reported like one of
    // the wait itself.
    DWORD earlier = GetLastError();
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const int64_t due = counterNow() + static_cast<int64_t>(microseconds) * frequency.QuadPart / 1'000'000;
    // A high-resolution timer wakes within about half a millisecond.
    const int64_t spinTicks = frequency.QuadPart / 1000;
    if (due - counterNow() > spinTicks && !sleepUntil(due, frequency.QuadPart, spinTicks)) {
        return static_cast<int>(GetLastError());
    }
    while (counterNow() < due) {
    }
    SetLastError(earlier);
    return static_cast<int>(earlier);
}

}  // namespace velmor::platform
