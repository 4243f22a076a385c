// The high-precision timer, both families. Waits are checked for not
// returning early; how late they are is measured by the benchmarks.
#include "test_platform.h"  // first: on Windows, Winsock before anything includes windows.h

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#endif

#include <chrono>
#include <string>
#include <thread>

#include "device/simulated_devices.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

#ifdef _WIN32
// Windows runs the ticks of every timer on the system's multimedia-timer
// thread, which outlives the timers: there only the records tell of a tick.
constexpr bool kTickThreadsCounted = false;
int threadCount() { return 0; }

// SO_DOMAIN is Linux's; Winsock tells the family in the protocol record.
int socketFamily(PlatformSocket socket) {
    WSAPROTOCOL_INFOA info{};
    int length = sizeof info;
    getsockopt(socket, SOL_SOCKET, SO_PROTOCOL_INFOA, reinterpret_cast<char*>(&info), &length);
    return info.iAddressFamily;
}
#else
// The entries of one of the process's folders in /proc.
int entriesOf(const char* folder) {
    int count = 0;
    DIR* entries = opendir(folder);
    while (dirent* entry = readdir(entries)) count += entry->d_name[0] != '.';
    closedir(entries);
    return count;
}

// Each running timer ticks on a thread of the library's own.
constexpr bool kTickThreadsCounted = true;
int threadCount() { return entriesOf("/proc/self/task"); }

int socketFamily(PlatformSocket socket) {
    int value = -1;
    socklen_t length = sizeof value;
    getsockopt(socket, SOL_SOCKET, SO_DOMAIN, &value, &length);
    return value;
}
#endif

// Expects the number of threads to be `expected`, where tick threads count.
#define EXPECT_THREADS(expected)                     \
    if (!kTickThreadsCounted) {                      \
    } else                                           \
        EXPECT_EQ(threadCount(), expected)

// A stopped tick thread is gone once its join has returned; the task list
// may lag behind a moment.
bool threadCountReturnsTo(int expected) {
    for (int i = 0; i < 2000 && threadCount() != expected; ++i) std::this_thread::sleep_for(1ms);
    return threadCount() == expected;
}

using testplatform::isOpen;

int socketType(PlatformSocket socket) {
    int value = -1;
    socklen_t length = sizeof value;
    getsockopt(socket, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&value), &length);
    return value;
}

template <typename Wait>
Clock::duration timed(Wait wait) {
    Clock::time_point start = Clock::now();
    wait();
    return Clock::now() - start;
}

class Timer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CVelmorHid_Init(), 0); }
};

}  // namespace

TEST_F(Timer, InitHandsOutAStoppedTimerOnANeverConnectedIPv4StreamSocket) {
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    ASSERT_NE(handles.timer, nullptr);
    EXPECT_EQ(handles.timer->socket, handles.socket);
    EXPECT_EQ(handles.timer->timerId, 0u);
    EXPECT_FALSE(handles.timer->running);
    EXPECT_EQ(socketFamily(handles.socket), AF_INET);
    EXPECT_EQ(socketType(handles.socket), SOCK_STREAM);
    CVelmorHid_highPrecisionTimerStop(handles);
}

TEST_F(Timer, StartRunsOneTickThreadThatStopJoins) {
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    int before = threadCount();

    CVelmorHid_highPrecisionTimerStart(handles);
    EXPECT_TRUE(handles.timer->running);
    EXPECT_NE(handles.timer->timerId, 0u);
    EXPECT_THREADS(before + 1);
    unsigned timerId = handles.timer->timerId;
    CVelmorHid_highPrecisionTimerStart(handles);
    EXPECT_EQ(handles.timer->timerId, timerId) << "a second Start adds no tick";
    EXPECT_THREADS(before + 1) << "a second Start adds no tick";

    CVelmorHid_highPrecisionTimerStop(handles);
    EXPECT_FALSE(handles.timer->running);
    EXPECT_EQ(handles.timer->timerId, 0u);
    EXPECT_FALSE(isOpen(handles.socket));
    EXPECT_TRUE(threadCountReturnsTo(before));
}

TEST_F(Timer, StopWithoutStartClosesTheSocket) {
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    CVelmorHid_highPrecisionTimerStop(handles);
    EXPECT_FALSE(isOpen(handles.socket));
    EXPECT_FALSE(handles.timer->running);
    EXPECT_EQ(handles.timer->timerId, 0u);
}

// As Init leaves it when the timer object cannot be made: the socket alone.
TEST_F(Timer, RecordWithoutATimerOnlyClosesItsSocket) {
    HighPrecisionTimerHandles made{};
    CVelmorHid_highPrecisionTimerInit(&made);
    int before = threadCount();
    HighPrecisionTimerHandles handles{nullptr, made.socket};
    CVelmorHid_highPrecisionTimerStart(handles);
    EXPECT_THREADS(before);
    CVelmorHid_highPrecisionTimerStop(handles);
    EXPECT_FALSE(isOpen(handles.socket));
}

// A record the library did not fill names a socket the application owns,
// or standard input in a zeroed one: Stop must leave it open.
TEST_F(Timer, StopClosesNoSocketTheLibraryDidNotOpen) {
#ifndef _WIN32
    if (!isOpen(0)) {
        ASSERT_EQ(open("/dev/null", O_RDONLY), 0);
    }
#endif
    HighPrecisionTimerHandles other{};
    CVelmorHid_highPrecisionTimerInit(&other);
    PlatformSocket own = testplatform::openSocket();
    const struct {
        const char* what;
        HighPrecisionTimerHandles handles;
        PlatformSocket untouched;
    } records[] = {
        {"a zeroed record", HighPrecisionTimerHandles{}, 0},
        {"the application's socket", {nullptr, own}, own},
        {"another timer with the application's socket", {other.timer, own}, own},
    };
    for (const auto& record : records) {
#ifdef _WIN32
        if (record.untouched == 0) continue;  // no socket is 0 there
#endif
        CVelmorHid_highPrecisionTimerStop(record.handles);
        EXPECT_TRUE(isOpen(record.untouched)) << record.what;
    }
    EXPECT_TRUE(isOpen(other.socket)) << "the other timer's socket is not the record's";
    CVelmorHid_highPrecisionTimerStop(other);
    testplatform::closeSocket(own);
}

#ifndef _WIN32
// Needs the descriptor numbers that Linux hands out again at once.
TEST_F(Timer, StoppedTimerNeitherTicksNorClosesAgain) {
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    CVelmorHid_highPrecisionTimerStop(handles);
    int reused = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(reused, handles.socket) << "the descriptor number is free again";
    int before = threadCount();

    CVelmorHid_highPrecisionTimerStart(handles);
    EXPECT_FALSE(handles.timer->running);
    EXPECT_EQ(threadCount(), before);
    CVelmorHid_highPrecisionTimerStop(handles);
    EXPECT_TRUE(isOpen(reused));
    close(reused);
}
#endif

#ifndef _WIN32
int descriptorCount() { return entriesOf("/proc/self/fd"); }

// Every tick sends "123" and its NUL on the timer's socket. Put in its place
// one end of a connected pair, and the other end receives the ticks.
TEST_F(Timer, ARunningTimerTicksEveryMillisecondUntilStopped) {
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    ASSERT_EQ(dup2(pair[0], handles.socket), handles.socket);
    close(pair[0]);
    const timeval patience{5, 0};  // a timer that never ticks fails the test instead of holding it
    setsockopt(pair[1], SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);

    CVelmorHid_highPrecisionTimerStart(handles);
    std::string received;
    char chunk[256];
    while (received.size() < 3 * 4) {
        ssize_t got = recv(pair[1], chunk, sizeof chunk, 0);
        ASSERT_GT(got, 0) << "no tick within 5 s";
        received.append(chunk, static_cast<size_t>(got));
    }
    CVelmorHid_highPrecisionTimerStop(handles);
    // Whatever was sent before the stop, then the end: nothing ticks on it.
    ssize_t got;
    while ((got = recv(pair[1], chunk, sizeof chunk, 0)) > 0) received.append(chunk, static_cast<size_t>(got));
    EXPECT_EQ(got, 0) << "the stop closed the socket";
    ASSERT_EQ(received.size() % 4, 0u);
    for (size_t at = 0; at < received.size(); at += 4) EXPECT_EQ(received.compare(at, 4, std::string("123\0", 4)), 0);
    close(pair[1]);
}
#endif

TEST_F(Timer, FirstFamilyInitStopsTheTimerItReplaces) {
    int threads = threadCount();
#ifndef _WIN32
    int descriptors = descriptorCount();
#endif
    for (int i = 0; i < 50; ++i) {
        CVelmorHid_highPrecisionTimerInit();
        CVelmorHid_highPrecisionTimerStart();
    }
    EXPECT_TRUE(!kTickThreadsCounted || threadCountReturnsTo(threads + 1)) << "one tick left running";
#ifndef _WIN32
    EXPECT_EQ(descriptorCount(), descriptors + 1) << "one socket left open";
#endif
    CVelmorHid_highPrecisionTimerStop();
    EXPECT_TRUE(!kTickThreadsCounted || threadCountReturnsTo(threads));
#ifndef _WIN32
    EXPECT_EQ(descriptorCount(), descriptors);
#endif
}

TEST_F(Timer, FirstFamilyKeepsItsTimerInside) {
    int before = threadCount();
    CVelmorHid_highPrecisionTimerInit();
    CVelmorHid_highPrecisionTimerStart();
    EXPECT_THREADS(before + 1);
    EXPECT_GE(timed([] { CVelmorHid_highPrecisionTimerRuning(1500); }), 1500us);
    CVelmorHid_highPrecisionTimerStop();
    EXPECT_TRUE(threadCountReturnsTo(before));
    CVelmorHid_highPrecisionTimerStop();
}

TEST_F(Timer, WaitsAreNeverShortAndPrintNothing) {
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    testing::internal::CaptureStdout();
    for (uint32_t microseconds : {0u, 1u, 999u, 1500u, 20000u}) {
        testplatform::clearLastError();
        EXPECT_GE(timed([&] { CVelmorHid_highPrecisionTimerRuning(microseconds, handles); }),
                  std::chrono::microseconds(microseconds))
            << microseconds;
    }
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    CVelmorHid_highPrecisionTimerStop(handles);
}

#ifdef _WIN32
// As a readiness wait followed by GetLastError would, the wait reports an
// error that an earlier call left on the thread.
TEST_F(Timer, WaitReportsAnErrorLeftOnTheThread) {
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    testing::internal::CaptureStdout();
    SetLastError(ERROR_ACCESS_DENIED);
    CVelmorHid_highPrecisionTimerRuning(100, handles);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error : 5");
    CVelmorHid_highPrecisionTimerStop(handles);
}
#endif

TEST_F(Timer, WaitOfMoreThanOneSecond) {
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    EXPECT_GE(timed([&] { CVelmorHid_highPrecisionTimerRuning(2'500'000, handles); }), 2500ms);
    CVelmorHid_highPrecisionTimerStop(handles);
}
