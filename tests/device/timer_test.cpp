// The high-precision timer, both families. Waits are checked for not
// returning early; how late they are is measured by the benchmarks.
#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "device/simulated_devices.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

int threadCount() {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
    return count;
}

// A stopped tick thread is gone once its join has returned; the task list
// may lag behind a moment.
bool threadCountReturnsTo(int expected) {
    for (int i = 0; i < 2000 && threadCount() != expected; ++i) std::this_thread::sleep_for(1ms);
    return threadCount() == expected;
}

bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

int socketOption(int fd, int option) {
    int value = -1;
    socklen_t length = sizeof value;
    getsockopt(fd, SOL_SOCKET, option, &value, &length);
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
    EXPECT_EQ(socketOption(handles.socket, SO_DOMAIN), AF_INET);
    EXPECT_EQ(socketOption(handles.socket, SO_TYPE), SOCK_STREAM);
    CVelmorHid_highPrecisionTimerStop(handles);
}

TEST_F(Timer, StartRunsOneTickThreadThatStopJoins) {
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    int before = threadCount();

    CVelmorHid_highPrecisionTimerStart(handles);
    EXPECT_TRUE(handles.timer->running);
    EXPECT_NE(handles.timer->timerId, 0u);
    EXPECT_EQ(threadCount(), before + 1);
    CVelmorHid_highPrecisionTimerStart(handles);
    EXPECT_EQ(threadCount(), before + 1) << "a second Start adds no tick";
    std::this_thread::sleep_for(20ms);  // let it tick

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

TEST_F(Timer, RecordWithoutATimerOnlyClosesItsSocket) {
    int before = threadCount();
    HighPrecisionTimerHandles handles{nullptr, socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    ASSERT_GE(handles.socket, 0);
    CVelmorHid_highPrecisionTimerStart(handles);
    EXPECT_EQ(threadCount(), before);
    CVelmorHid_highPrecisionTimerStop(handles);
    EXPECT_FALSE(isOpen(handles.socket));
}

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

TEST_F(Timer, FirstFamilyKeepsItsTimerInside) {
    int before = threadCount();
    CVelmorHid_highPrecisionTimerInit();
    CVelmorHid_highPrecisionTimerStart();
    EXPECT_EQ(threadCount(), before + 1);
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
        EXPECT_GE(timed([&] { CVelmorHid_highPrecisionTimerRuning(microseconds, handles); }),
                  std::chrono::microseconds(microseconds))
            << microseconds;
    }
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    CVelmorHid_highPrecisionTimerStop(handles);
}

TEST_F(Timer, WaitOfMoreThanOneSecond) {
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    EXPECT_GE(timed([&] { CVelmorHid_highPrecisionTimerRuning(2'500'000, handles); }), 2500ms);
    CVelmorHid_highPrecisionTimerStop(handles);
}
