// The answer wait on a Windows handle opened without overlapped I/O, as a HID
// device's is: ReadFile blocks there, so the read runs on a pool thread that
// is cancelled when the time is up. A mailslot blocks its reader the same way
// and lets the test hold back every report; a message-mode named pipe is the
// device end the upgrade tests use, whose reads can be cancelled.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/report_file.h"

namespace {

using velmor::platform::ReadResult;
using velmor::platform::ReportFile;
using Clock = std::chrono::steady_clock;

// Threads started in the process, counted by a TLS callback of the program,
// which the loader calls for every new thread.
std::atomic<int> threadsStarted{0};
void NTAPI countThreadStart(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_THREAD_ATTACH) ++threadsStarted;
}
extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK velmorCountThreadStart =
    countThreadStart;

class BlockingHandle : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = "\\\\.\\mailslot\\velmor-report-" + std::to_string(GetCurrentProcessId());
        slot_ = CreateMailslotA(name_.c_str(), 64, MAILSLOT_WAIT_FOREVER, nullptr);
        ASSERT_NE(slot_, INVALID_HANDLE_VALUE);
    }
    void TearDown() override { CloseHandle(slot_); }

    void send(const std::string& message) {
        HANDLE writer = CreateFileA(name_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(writer, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(writer, message.data(), static_cast<DWORD>(message.size()), &written, nullptr));
        CloseHandle(writer);
    }

    std::string name_;
    HANDLE slot_ = INVALID_HANDLE_VALUE;
};

TEST_F(BlockingHandle, AWaitingReportIsRead) {
    send("report");
    uint8_t buffer[64] = {};
    EXPECT_EQ(ReportFile(slot_).read(buffer, sizeof buffer, std::chrono::milliseconds(1000)), ReadResult::Report);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "report");
}

TEST_F(BlockingHandle, AMissingReportTimesOutAndTheHandleReadsOnAfterwards) {
    uint8_t buffer[64] = {};
    Clock::time_point start = Clock::now();
    EXPECT_EQ(ReportFile(slot_).read(buffer, sizeof buffer, std::chrono::milliseconds(100)), ReadResult::TimedOut);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << "the blocked read was cancelled";

    send("later");
    EXPECT_EQ(ReportFile(slot_).read(buffer, sizeof buffer, std::chrono::milliseconds(1000)), ReadResult::Report);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "later");
}

// A device end and the handle end opened as an application opens a HID
// device: without overlapped I/O, one report per message.
class MessagePipe : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = "\\\\.\\pipe\\velmor-report-" + std::to_string(GetCurrentProcessId());
        device_ = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                   1, 4096, 4096, 0, nullptr);
        ASSERT_NE(device_, INVALID_HANDLE_VALUE);
        handle_ = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(handle_, INVALID_HANDLE_VALUE);
        DWORD mode = PIPE_READMODE_MESSAGE;
        ASSERT_TRUE(SetNamedPipeHandleState(handle_, &mode, nullptr, nullptr));
    }
    void TearDown() override {
        CloseHandle(handle_);
        if (device_ != INVALID_HANDLE_VALUE) CloseHandle(device_);
    }

    // With its terminating NUL, so that a shorter report ends in the buffer.
    void send(const std::string& message) {
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(device_, message.c_str(), static_cast<DWORD>(message.size() + 1), &written, nullptr));
    }

    HANDLE device_ = INVALID_HANDLE_VALUE;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

TEST_F(MessagePipe, ReportsAreTakenAtOnceWithoutAThreadEach) {
    constexpr int kReports = 50;
    constexpr std::chrono::seconds kTimeout{10};
    uint8_t buffer[64] = {};
    send("first");
    ASSERT_EQ(ReportFile(handle_).read(buffer, sizeof buffer, kTimeout), ReadResult::Report);
    const int before = threadsStarted;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kReports; ++i) {
        const std::string report = "report " + std::to_string(i);
        send(report);
        ASSERT_EQ(ReportFile(handle_).read(buffer, sizeof buffer, kTimeout), ReadResult::Report);
        EXPECT_STREQ(reinterpret_cast<char*>(buffer), report.c_str());
    }
    EXPECT_LT(Clock::now() - start, kTimeout) << "no read waited for its time-out";
    EXPECT_LT(threadsStarted - before, kReports / 10);
}

// A cancelled read leaves nothing open, and a report that comes after it
// goes to the next read.
TEST_F(MessagePipe, TimedOutReadsAreCancelledAndTheNextReadTakesTheLateReport) {
    uint8_t buffer[64] = {};
    send("warm-up");
    ASSERT_EQ(ReportFile(handle_).read(buffer, sizeof buffer, std::chrono::seconds(10)), ReadResult::Report);
    DWORD handlesBefore = 0, handlesAfter = 0;
    ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &handlesBefore));
    for (int i = 0; i < 3; ++i) {
        Clock::time_point start = Clock::now();
        EXPECT_EQ(ReportFile(handle_).read(buffer, sizeof buffer, std::chrono::milliseconds(100)), ReadResult::TimedOut);
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &handlesAfter));
    EXPECT_EQ(handlesAfter, handlesBefore);

    send("later");
    EXPECT_EQ(ReportFile(handle_).read(buffer, sizeof buffer, std::chrono::seconds(10)), ReadResult::Report);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "later");
}

TEST_F(MessagePipe, AGoneDeviceFailsInsteadOfTimingOut) {
    CloseHandle(device_);
    device_ = INVALID_HANDLE_VALUE;
    uint8_t buffer[64] = {};
    EXPECT_EQ(ReportFile(handle_).read(buffer, sizeof buffer, std::chrono::seconds(10)), ReadResult::Failed);
}

}  // namespace
