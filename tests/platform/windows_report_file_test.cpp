// The answer wait on a Windows handle opened without overlapped I/O, as a HID
// device's is: ReadFile blocks there, so the read runs on a thread of its own
// that is cancelled when the time is up. A mailslot blocks its reader the
// same way and lets the test hold back every report.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>

#include "platform/report_file.h"

namespace {

using velmor::platform::ReadResult;
using velmor::platform::ReportFile;
using Clock = std::chrono::steady_clock;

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

}  // namespace
