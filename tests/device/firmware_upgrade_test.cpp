// Firmware upgrade over a simulated device's pair of message channels.
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <fstream>

#include "device/simulated_devices.h"
#include "test_platform.h"

namespace {

using simhid::Bytes;

// Seeds std::rand both before an upgrade and in trailerValues(), so the random trailer bytes the
// library sends can be predicted.
constexpr unsigned kSeed = 20250903;

// Kept at namespace scope because the callback is a plain function with no context argument to
// carry a fixture pointer. SetUp() empties it for each test, and a test that runs several upgrades
// clears it itself when it counts calls.
std::vector<std::pair<int, int>> progressCalls;

// Stores the total first: two packets give {2, 1} and then {2, 2}.
int recordProgress(int total, int done) {
    progressCalls.emplace_back(total, done);
    return 0;
}

class FirmwareUpgrade : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() makes gtest skip the test body, so no upgrade runs on a
        // library that did not initialise.
        ASSERT_EQ(CVelmorHid_Init(), 0);
        dir_ = testplatform::makeTempDirectory("velmor-upgrade");
        progressCalls.clear();
    }
    void TearDown() override {
        testplatform::removeTree(dir_);
    }

    std::string imagePath() const { return dir_ + "/image.bin"; }

    // An image file of `size` bytes that holds 0x00 and 0x5A among others.
    Bytes writeImage(size_t size) {
        Bytes image(size);
        // 37 is odd, so a full block of 256 bytes holds each value once. The second term shifts
        // every further block by 11: image[0] is 0 and image[256] is 11, so data taken from the
        // wrong block does not match.
        for (size_t i = 0; i < size; ++i) image[i] = static_cast<uint8_t>(i * 37 + (i / 256) * 11);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the library opens it.
        std::ofstream(imagePath(), std::ios::binary).write(reinterpret_cast<const char*>(image.data()), size);
        return image;
    }

    // Runs the upgrade against a device with `firmware`; returns the result
    // and fills `received` with what the device got.
    int upgrade(int32_t size, std::vector<Bytes>& received, simhid::Firmware firmware = {},
                bool firstPacketMark = false, int32_t finishMode = 1) {
        simhid::UpgradeDevice device(std::move(firmware));
        // Seeded after the device is set up and right before the call, so that the library's first
        // draw is the first value of trailerValues().
        std::srand(kSeed);
        int result = CVelmorHid_FirmwareUpgrade(device.handle(), imagePath().c_str(), size, firstPacketMark,
                                                finishMode, recordProgress);
        // Collected before `device` goes out of scope, and also when the upgrade failed, so tests
        // can check how far a stopped transfer got.
        received = device.finish();
        return result;
    }

    // The trailer values the library draws, in order, from the test's seed.
    static std::vector<uint8_t> trailerValues(size_t count) {
        std::srand(kSeed);
        std::vector<uint8_t> values;
        // Must match the library's formula and order of draws, two per packet. Values lie in 1 to
        // 200, so a drawn trailer can never look like the fixed pair 0xFF, 0x00 of the first
        // packet mark.
        for (size_t i = 0; i < count; ++i) values.push_back(static_cast<uint8_t>(std::rand() % 200 + 1));
        return values;
    }

    // The data report of a packet carrying `bytes` image bytes from `offset`.
    static Bytes dataReport(const Bytes& image, int index, size_t bytes, uint8_t trailer0, uint8_t trailer1) {
        // Bytes 3 and 4 hold the packet index, byte 5 the length including the two trailer bytes,
        // and the data starts at byte 6. A full packet has 48 image bytes, so its length is 50 and
        // its trailer sits at 54 and 55. The trailer follows the data directly, so a short packet
        // has it earlier, and the rest stays zero.
        Bytes report(64, 0);
        report[0] = 0x01;
        report[1] = 0x0C;
        report[3] = static_cast<uint8_t>(index >> 8);
        report[4] = static_cast<uint8_t>(index & 0xFF);
        report[5] = static_cast<uint8_t>(bytes + 2);
        // The offset uses 48 even for a short packet, because only the last one can be short. The
        // cast drops the upper bits that ~ sets after promotion to int.
        for (size_t i = 0; i < bytes; ++i) report[6 + i] = static_cast<uint8_t>(~image[index * 48 + i]);
        report[6 + bytes] = trailer0;
        report[7 + bytes] = trailer1;
        return report;
    }

    static Bytes closingReport(uint8_t mode) {
        // Has the form of a data report with index 0xFFFF and the length of a full packet (0x32 is
        // 50), but its data and trailer are all zero. The finish mode goes into byte 2, which is
        // zero in data reports.
        Bytes report(64, 0);
        report[0] = 0x01;
        report[1] = 0x0C;
        report[2] = mode;
        report[3] = 0xFF;
        report[4] = 0xFF;
        report[5] = 0x32;
        return report;
    }

    std::string dir_;
};

}  // namespace

TEST_F(FirmwareUpgrade, TwoFullPacketsThenTheClosingReport) {
    Bytes image = writeImage(96);
    std::vector<Bytes> received;
    ASSERT_EQ(upgrade(96, received), 0);
    std::vector<uint8_t> trailer = trailerValues(4);
    EXPECT_EQ(received, (std::vector<Bytes>{dataReport(image, 0, 48, trailer[0], trailer[1]),
                                            dataReport(image, 1, 48, trailer[2], trailer[3]), closingReport(1)}));
    // The closing report brings no progress call: three reports are sent but only two calls are
    // made.
    EXPECT_EQ(progressCalls, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
}

TEST_F(FirmwareUpgrade, ImageBytesAreSentComplemented) {
    Bytes image = writeImage(48);
    // The generated pattern does not reach 0x5A within 48 bytes, so both values are set by hand
    // and the file is written again. Their complements are 0xFF and 0xA5.
    image[0] = 0x00;
    image[1] = 0x5A;
    std::ofstream(imagePath(), std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 48);
    std::vector<Bytes> received;
    ASSERT_EQ(upgrade(48, received), 0);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0][6], 0xFF);
    EXPECT_EQ(received[0][7], 0xA5);
}

TEST_F(FirmwareUpgrade, ShortLastPacket) {
    // 100 bytes are 48 + 48 + 4. The third packet carries 4 bytes, has length 4 + 2 = 6 and uses
    // the fifth and sixth drawn values.
    Bytes image = writeImage(100);
    std::vector<Bytes> received;
    ASSERT_EQ(upgrade(100, received), 0);
    ASSERT_EQ(received.size(), 4u);
    std::vector<uint8_t> trailer = trailerValues(6);
    EXPECT_EQ(received[2], dataReport(image, 2, 4, trailer[4], trailer[5]));
    EXPECT_EQ(received[2][5], 6);
    EXPECT_EQ(progressCalls.back(), std::make_pair(3, 3));
}

TEST_F(FirmwareUpgrade, FirstPacketMarkSetsTheFirstTrailerOnlyWhenMorePacketsFollow) {
    std::vector<uint8_t> trailer = trailerValues(2);
    std::vector<Bytes> received;
    Bytes image = writeImage(96);
    ASSERT_EQ(upgrade(96, received, {}, true), 0);
    // The marked packet draws no random values, so the second packet gets the first two. In the
    // single-packet run below the mark has no effect and the draws start with packet 0.
    EXPECT_EQ(received, (std::vector<Bytes>{dataReport(image, 0, 48, 0xFF, 0x00),
                                            dataReport(image, 1, 48, trailer[0], trailer[1]), closingReport(1)}));

    image = writeImage(48);
    ASSERT_EQ(upgrade(48, received, {}, true), 0);
    EXPECT_EQ(received, (std::vector<Bytes>{dataReport(image, 0, 48, trailer[0], trailer[1]), closingReport(1)}));
}

TEST_F(FirmwareUpgrade, EmptyImageSendsOnlyTheClosingReport) {
    writeImage(0);
    // Only finish mode 1 puts a 1 into the closing report; 2 is sent as 0, just like 0.
    for (int32_t mode : {0, 1, 2}) {
        std::vector<Bytes> received;
        ASSERT_EQ(upgrade(0, received, {}, false, mode), 0);
        EXPECT_EQ(received, std::vector<Bytes>{closingReport(mode == 1 ? 1 : 0)}) << mode;
    }
    EXPECT_TRUE(progressCalls.empty());
}

TEST_F(FirmwareUpgrade, PacketIndexIsSentHighByteFirst) {
    // 301 packets have the indexes 0 to 300, and 300 is 0x012C. An index above 255 is needed to
    // tell the byte order. The closing report makes 302.
    writeImage(301 * 48);
    std::vector<Bytes> received;
    ASSERT_EQ(upgrade(301 * 48, received), 0);
    ASSERT_EQ(received.size(), 302u);
    EXPECT_EQ(received[300][3], 0x01);
    EXPECT_EQ(received[300][4], 0x2C);
}

TEST_F(FirmwareUpgrade, BytesBeyondTheFileAreSentAsFF) {
    // The size argument, not the file length, sets how much is sent: 10 bytes on disk still give a
    // full packet of 48. What is checked is the byte on the wire, after complementing.
    writeImage(10);
    std::vector<Bytes> received;
    ASSERT_EQ(upgrade(48, received), 0);
    ASSERT_EQ(received.size(), 2u);
    for (size_t i = 10; i < 48; ++i) EXPECT_EQ(received[0][6 + i], 0xFF) << i;
}

TEST_F(FirmwareUpgrade, LargestImage) {
    // 524288 is 10922 * 48 + 32, so packet 10922 is a short one with length 34 and its last image
    // byte at offset 31. That makes 10923 data packets plus the closing report. One byte more is
    // refused, as the bad size test shows.
    Bytes image = writeImage(524288);
    std::vector<Bytes> received;
    ASSERT_EQ(upgrade(524288, received), 0);
    ASSERT_EQ(received.size(), 10924u);
    EXPECT_EQ(received[10922][5], 34);
    EXPECT_EQ(received[10922][6 + 31], static_cast<uint8_t>(~image[524287]));
    EXPECT_EQ(received.back(), closingReport(1));
    EXPECT_EQ(progressCalls.size(), 10923u);
    EXPECT_EQ(progressCalls.back(), std::make_pair(10923, 10923));
}

TEST_F(FirmwareUpgrade, RefusingStatusesStopTheTransfer) {
    struct Case {
        int packet;
        uint8_t status;
        int result;
    };
    // Status 2 gives result 103 and status 1 gives 102, whether it comes on the first packet or
    // later.
    const Case cases[] = {{2, 2, 103}, {0, 1, 102}, {1, 1, 102}};
    writeImage(480);
    for (const Case& c : cases) {
        progressCalls.clear();
        simhid::Firmware firmware;
        // The packet before the refused one answers with status 3, which must not stop the
        // transfer. For packet 0 that entry has index -1 and matches no packet.
        firmware.packetStatus = {{c.packet, c.status}, {c.packet - 1, 3}};
        std::vector<Bytes> received;
        EXPECT_EQ(upgrade(480, received, firmware), c.result);
        EXPECT_EQ(received.size(), static_cast<size_t>(c.packet + 1)) << "no closing report";
        // The refused packet is counted too: progress is reported once a packet is written, before
        // its status ends the transfer.
        EXPECT_EQ(progressCalls.size(), static_cast<size_t>(c.packet + 1));
    }
}

TEST_F(FirmwareUpgrade, SilentDeviceEndsWithResult101) {
    writeImage(480);
    simhid::Firmware firmware;
    // Packet 0 is answered and packet 1 is not. The device gets exactly two reports, so an
    // unanswered packet is not sent again.
    firmware.silentFromPacket = 1;
    std::vector<Bytes> received;
    EXPECT_EQ(upgrade(480, received, firmware), 101);
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(progressCalls.size(), 2u);
}

TEST_F(FirmwareUpgrade, DeviceThatHangsUpEndsWithResult101) {
    writeImage(96);
    simhid::Firmware firmware;
    // A closed channel gives the same result as silence. The packet had already been written, so
    // its progress call was made.
    firmware.hangUpAtPacket = 0;
    std::vector<Bytes> received;
    EXPECT_EQ(upgrade(96, received, firmware), 101);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(progressCalls, (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(FirmwareUpgrade, FailedWritesGive100And104) {
    // Every write to this handle fails. With 96 bytes the first write is a data packet, which
    // gives 100 before any progress call; with size 0 it is the closing report, which gives 104.
    PlatformFileHandle readOnly = testplatform::openReadOnlyHandle();
    writeImage(96);
    EXPECT_EQ(CVelmorHid_FirmwareUpgrade(readOnly, imagePath().c_str(), 96, false, 1, recordProgress), 100);
    EXPECT_TRUE(progressCalls.empty());
    EXPECT_EQ(CVelmorHid_FirmwareUpgrade(readOnly, imagePath().c_str(), 0, false, 1, recordProgress), 104);
    testplatform::closeHandle(readOnly);
}

// Only a regular file is an image: a FIFO with no writer, a directory or a
// device is refused at once instead of blocking the call or being sent.
TEST_F(FirmwareUpgrade, NothingIsSentForABadImageOrSize) {
    writeImage(96);
    // Covers a missing file, a negative size, one byte over the limit, a directory and the null
    // device. Each gets a fresh device in the loop below, so anything received belongs to that
    // case.
    std::vector<std::pair<std::string, int32_t>> cases = {{dir_ + "/missing.bin", 96}, {imagePath(), -1},
                                                          {imagePath(), 524289},       {dir_, 96},
                                                          {testplatform::kNullDevice, 96}};
#ifndef _WIN32
    // Windows keeps its named pipes out of the file system.
    const std::string fifo = dir_ + "/image.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({fifo, 96});
#endif
    for (const auto& [path, size] : cases) {
        simhid::UpgradeDevice device;
        EXPECT_EQ(CVelmorHid_FirmwareUpgrade(device.handle(), path.c_str(), size, false, 1, recordProgress), -1)
            << path << " " << size;
        EXPECT_TRUE(device.finish().empty()) << path << " " << size;
    }
    simhid::UpgradeDevice device;
    // A null path is refused even with size 0, where no image byte would be needed.
    EXPECT_EQ(CVelmorHid_FirmwareUpgrade(device.handle(), nullptr, 0, false, 1, recordProgress), -1);
    EXPECT_TRUE(progressCalls.empty());
}

TEST_F(FirmwareUpgrade, WorksWithoutAProgressCallback) {
    writeImage(96);
    simhid::UpgradeDevice device;
    EXPECT_EQ(CVelmorHid_FirmwareUpgrade(device.handle(), imagePath().c_str(), 96, false, 1, nullptr), 0);
    EXPECT_EQ(device.finish().size(), 3u);
}

#ifndef _WIN32
namespace {

// The far end of the handle under test, and how it leaves once it has
// answered the first packet.
int farEnd = -1;
enum class Leaving { Closes, StopsReading };
Leaving leaving = Leaving::Closes;

// Called between the first packet and the read of its answer: the keyboard
// takes the packet, answers it and goes, so the second packet's write is
// the first to find no reader.
int answerOnceThenLeave(int, int done) {
    if (done != 1) return 0;
    char packet[64];
    if (read(farEnd, packet, sizeof packet) != 64) return 0;
    const char answer[64] = {};
    if (write(farEnd, answer, sizeof answer) != 64) return 0;
    if (leaving == Leaving::Closes) {
        close(farEnd);
    } else {
        shutdown(farEnd, SHUT_RD);
    }
    return 0;
}

}  // namespace

// A handle whose reader is gone makes the write fail with result 100; it
// must not raise SIGPIPE in the application, which has it at its default
// (deadly) disposition, whatever kind of handle it gave.
TEST_F(FirmwareUpgrade, AHandleWhoseReaderIsGoneFailsWithoutASignal) {
    writeImage(96);
    const struct {
        const char* what;
        int type;  // of the socket pair; 0 for a pipe
        Leaving leaving;
    } handles[] = {
        {"a stream socket whose peer closed", SOCK_STREAM, Leaving::Closes},
        {"a stream socket whose peer stopped reading", SOCK_STREAM, Leaving::StopsReading},
        {"a packet socket whose peer closed", SOCK_SEQPACKET, Leaving::Closes},
        {"a pipe whose reader closed", 0, Leaving::Closes},
    };
    for (const auto& handle : handles) {
        int status = testplatform::statusInChildWithDefaultSigpipe([&] {
            int ends[2];
            if (handle.type == 0) {
                if (pipe(ends) != 0) return 1;
                close(ends[0]);  // the first packet already finds no reader
                return CVelmorHid_FirmwareUpgrade(ends[1], imagePath().c_str(), 96, false, 1, nullptr);
            }
            if (socketpair(AF_UNIX, handle.type, 0, ends) != 0) return 1;
            farEnd = ends[1];
            leaving = handle.leaving;
            return CVelmorHid_FirmwareUpgrade(ends[0], imagePath().c_str(), 96, false, 1, answerOnceThenLeave);
        });
        EXPECT_EQ(status, VELMOR_UPGRADE_DATA_WRITE_FAILED) << handle.what << " (141 is death by SIGPIPE)";
    }
}
#endif
