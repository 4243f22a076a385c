/*
 * Calls the device and timer exports before the family's initialiser has run, and checks both
 * their answers and the memory handed to them. Records are filled with a known byte pattern first,
 * so that a stray write shows. No test that initialises the family may run earlier in the same
 * process.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "test_platform.h"
#include "velmorSdk.h"

namespace {

// Counts the upgrade's progress callbacks; it has to stay 0.
int progressCalls = 0;
int countProgress(int, int) { return ++progressCalls; }

TEST(BeforeInit, DeviceIoAnswersNotEnabled) {
    std::list<std::string> paths{"mine"};
    CVelmorHid_GetHidInfoList(paths);
    EXPECT_EQ(paths, std::list<std::string>{"mine"});

    EXPECT_EQ(CVelmorHid_OpenPath("/dev/null"), nullptr);
    EXPECT_EQ(CVelmorHid_SetNonblocking(nullptr, 1), -1);
    EXPECT_EQ(CVelmorHid_Close(nullptr), -1);

    unsigned char report[64] = {0, 1, 2, 3};
    unsigned char copy[64];
    // The copy is compared after both the write and the read, so one check covers either call
    // changing the buffer.
    std::memcpy(copy, report, sizeof report);
    EXPECT_EQ(CVelmorHid_HidWriteBuff(nullptr, report, "/dev/hidraw0#mi_02"), -1);
    EXPECT_EQ(CVelmorHid_HidReadBuff(nullptr, report), -1);
    EXPECT_EQ(std::memcmp(report, copy, sizeof report), 0);

    HidDeviceInfoStu device;
    FirmwareInfoStu firmware;
    // 0x5A rather than zero, because a call that cleared the record would go unnoticed in zeroed
    // memory. The loops below compare every byte, padding included.
    std::memset(&device, 0x5A, sizeof device);
    std::memset(&firmware, 0x5A, sizeof firmware);
    EXPECT_FALSE(CVelmorHid_GetHidAndFirmwareInfoStu("/dev/hidraw0#mi_02", &device, &firmware));
    for (size_t i = 0; i < sizeof device; ++i) ASSERT_EQ(reinterpret_cast<unsigned char*>(&device)[i], 0x5A);
    for (size_t i = 0; i < sizeof firmware; ++i) ASSERT_EQ(reinterpret_cast<unsigned char*>(&firmware)[i], 0x5A);

    EXPECT_EQ(CVelmorHid_FirmwareUpgrade(testplatform::kInvalidHandle, "/nonexistent", 96, true, 1, countProgress), -1);
    EXPECT_EQ(progressCalls, 0);
}

TEST(BeforeInit, TimerFamiliesDoNothing) {
    HighPrecisionTimerHandles handles;
    std::memset(&handles, 0x5A, sizeof handles);
    CVelmorHid_highPrecisionTimerInit(&handles);
    for (size_t i = 0; i < sizeof handles; ++i) ASSERT_EQ(reinterpret_cast<unsigned char*>(&handles)[i], 0x5A);

    // A real open socket, so that a Stop which closed it would be seen by isOpen. The test still
    // owns it and closes it itself.
    PlatformSocket socket = testplatform::openSocket();
    HighPrecisionTimer timer{0, false, socket};
    HighPrecisionTimerHandles mine{&timer, socket};
    CVelmorHid_highPrecisionTimerStart(mine);
    CVelmorHid_highPrecisionTimerRuning(2'000'000, mine);  // returns at once: no wait before Init
    CVelmorHid_highPrecisionTimerStop(mine);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(timer.timerId, 0u);
    EXPECT_TRUE(testplatform::isOpen(socket)) << "Stop must not close the record's socket";
    testplatform::closeSocket(socket);

    // These overloads take no record that could be inspected; the calls only have to return.
    CVelmorHid_highPrecisionTimerInit();
    CVelmorHid_highPrecisionTimerStart();
    CVelmorHid_highPrecisionTimerRuning(2'000'000);
    CVelmorHid_highPrecisionTimerStop();
}

}  // namespace
