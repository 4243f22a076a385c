// The report layer: command-code translation, report ID and length checks.

#include <optional>

#include "device/simulated_devices.h"

namespace {

// The application's codes and the device commands they stand for.
struct CodeRange {
    // Both ends of a range are inclusive. firstCommand belongs to first, and the commands count up
    // from there.
    int first;
    int last;
    int firstCommand;
};
// The ranges do not overlap. Codes 100 to 144 repeat the commands of 0 to 44, so 40 and 140 both
// give 0x1E + 2 = 0x20, and 145 to 149 go on to 0x29. Codes 45 to 99 and those from 150 up have no
// command.
constexpr CodeRange kCodeTable[] = {
    {0, 27, 0x01},   {28, 37, 0x40},  {38, 44, 0x1E},
    {100, 127, 0x01}, {128, 137, 0x40}, {138, 149, 0x1E},
};

// An empty result means that the export has to refuse the code.
std::optional<int> expectedCommand(int code) {
    for (const CodeRange& range : kCodeTable) {
        if (code >= range.first && code <= range.last) return range.firstCommand + (code - range.first);
    }
    return std::nullopt;
}

// Gives each test one open keyboard. Its send helper pairs the export's result with what reached
// the simulator, so a refusal is checked on both sides.
class ReportLayer : public SimulatedDevices {
protected:
    void SetUp() override {
        SimulatedDevices::SetUp();
        // Six collections, because the report ID test writes to col06.
        node_ = plugKeyboard(6);
        dev_ = CVelmorHid_OpenPath(node_.c_str());
        ASSERT_NE(dev_, nullptr);
    }
    void TearDown() override {
        // The handle is closed before the base class resets the simulator under it.
        CVelmorHid_Close(dev_);
        SimulatedDevices::TearDown();
    }

    // Writes the report on the given path; returns what the device received
    // (nothing when nothing was sent) and the export's result.
    std::optional<simhid::Bytes> send(const simhid::Report& report, int* result,
                                      const std::string& suffix = "#mi_02&col01") {
        // The simulator keeps earlier reports too, so only a grown count shows that this call sent
        // something.
        size_t before = simhid::written(node_).size();
        *result = CVelmorHid_HidWriteBuff(dev_, report.data(), libraryPath(node_, suffix).c_str());
        std::vector<simhid::Bytes> written = simhid::written(node_);
        if (written.size() == before) return std::nullopt;
        EXPECT_EQ(written.size(), before + 1);
        return written.back();
    }

    // Byte 0 gets 0x77, which is neither of the report IDs expected here (1 and 6), so an ID that
    // was not replaced shows up. Bytes 2 to 4 stay zero, and from byte 6 on each byte is three
    // times its index (18, 21, up to 189), so shifted data would not compare equal.
    static simhid::Report applicationReport(uint8_t code, uint8_t length) {
        simhid::Report report{};
        report[0] = 0x77;
        report[1] = code;
        report[5] = length;
        for (size_t i = 6; i < report.size(); ++i) report[i] = static_cast<uint8_t>(i * 3);
        return report;
    }

    std::string node_;
    hid_device* dev_ = nullptr;
};

}  // namespace

TEST_F(ReportLayer, EveryApplicationCodeMapsToItsDeviceCommandOrIsRefused) {
    // The counter is an int, since a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int code = 0; code <= 255; ++code) {
        int result = 0;
        std::optional<simhid::Bytes> sent = send(applicationReport(static_cast<uint8_t>(code), 0), &result);
        std::optional<int> command = expectedCommand(code);
        if (command) {
            ASSERT_TRUE(sent) << "code " << code;
            EXPECT_EQ((*sent)[1], *command) << "code " << code;
            EXPECT_EQ(result, 64) << "code " << code;
        } else {
            EXPECT_FALSE(sent) << "code " << code;
            EXPECT_EQ(result, -1) << "code " << code;
        }
    }
}

TEST_F(ReportLayer, PayloadLengthOver58IsRefusedExceptForCommand20) {
    struct Case {
        uint8_t code;
        uint8_t length;
        bool sent;
    };
    // 58 is what a 64-byte report holds after its 6 header bytes. Codes 40 and 140 both become
    // command 0x20 and pass with 59 and 255, while 41 becomes 0x21 and is refused at 59.
    const Case cases[] = {
        {0, 58, true},   {0, 59, false},   {100, 255, false}, {41, 59, false},
        {40, 59, true},  {140, 255, true}, {40, 0, true},
    };
    for (const Case& c : cases) {
        int result = 0;
        bool sent = send(applicationReport(c.code, c.length), &result).has_value();
        EXPECT_EQ(sent, c.sent) << int(c.code) << " with length " << int(c.length);
        EXPECT_EQ(result, c.sent ? 64 : -1) << int(c.code) << " with length " << int(c.length);
    }
}

TEST_F(ReportLayer, ReportIdFollowsThePathWhateverTheCallerPutInByteZero) {
    // A path that names no collection gets ID 1, the same as col01.
    const std::pair<std::string, uint8_t> cases[] = {
        {"#mi_02&col06", 6}, {"#mi_02&col01", 1}, {"#mi_02", 1}, {"", 1}};
    for (const auto& [suffix, reportId] : cases) {
        int result = 0;
        std::optional<simhid::Bytes> sent = send(applicationReport(3, 10), &result, suffix);
        ASSERT_TRUE(sent) << suffix;
        EXPECT_EQ((*sent)[0], reportId) << suffix;
    }
}

TEST_F(ReportLayer, SendsTheCallersOtherBytesAndLeavesItsBufferAlone) {
    const simhid::Report original = applicationReport(112, 58);
    simhid::Report report = original;
    int result = 0;
    std::optional<simhid::Bytes> sent = send(report, &result);
    ASSERT_TRUE(sent);
    EXPECT_EQ(report, original);
    ASSERT_EQ(sent->size(), 64u);
    EXPECT_EQ((*sent)[1], 0x0D);
    // Bytes 0 and 1 are left out because the library replaces them: the ID, and code 112, which
    // becomes 0x01 + 12 = 0x0D.
    EXPECT_TRUE(std::equal(sent->begin() + 2, sent->end(), original.begin() + 2));
}

TEST_F(ReportLayer, ReadDeliversTheReportWithItsReportId) {
    simhid::queueInput(node_, simhid::textReport(6, 0x0A, "payload"));
    unsigned char buffer[64] = {};
    ASSERT_EQ(CVelmorHid_HidReadBuff(dev_, buffer), 64);
    EXPECT_EQ(buffer[0], 6);
    EXPECT_EQ(buffer[1], 0x0A);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer + 6), "payload");
}
