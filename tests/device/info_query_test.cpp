// The device and firmware information query.
#include <cstring>

#include "device/simulated_devices.h"

using namespace std::chrono_literals;

namespace {

// Placed in text fields before a query, so that a field the library left alone can be told from
// one it set to an empty string.
constexpr char kUntouched[] = "untouched";

// One query's return value, the two records it filled and the text it printed to stdout.
struct QueryResult {
    bool answered;
    HidDeviceInfoStu device;
    FirmwareInfoStu firmware;
    std::string output;
};

// `node_` is the keyboard plugged in last. The helpers and the checks on written reports and open
// handles refer to it, so a test that plugs in its own device has to set it.
class InfoQuery : public SimulatedDevices {
protected:
    // Plugs a keyboard running `firmware` in and lists it; returns the
    // listed path (of collection `collection` when there are several).
    std::string listedKeyboard(simhid::Firmware firmware, int collections = 1, int collection = 1) {
        node_ = plugKeyboard(collections, std::move(firmware));
        // The listing gives the library its record of ids and strings for the path. Without it the
        // query still works but returns only the path, as the test of an unlisted path shows.
        listPaths();
        // A lone collection is listed without a collection token, so `collection` counts only when
        // there are several; 6 becomes "col06".
        if (collections == 1) return libraryPath(node_, "#mi_02");
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "#mi_02&col%02d", collection);
        return libraryPath(node_, suffix);
    }

    static QueryResult query(const std::string& path) {
        // Both records start zeroed, then the markers go in. An expected 0 or empty string is
        // therefore conclusive only where the test also gives the device a different value or
        // shows that the query succeeded.
        QueryResult result{};
        std::strcpy(result.device.hidName, kUntouched);
        std::strcpy(result.firmware.reserved, kUntouched);
        std::strcpy(result.firmware.hidName, kUntouched);
        testing::internal::CaptureStdout();
        result.answered = CVelmorHid_GetHidAndFirmwareInfoStu(path.c_str(), &result.device, &result.firmware);
        // Pushes text still held in stdio's buffer into the capture before it is read back.
        std::fflush(stdout);
        result.output = testing::internal::GetCapturedStdout();
        return result;
    }

    static simhid::Firmware identity(const std::string& text) {
        simhid::Firmware firmware;
        firmware.identityText = text;
        return firmware;
    }

    // The commands the device received, in order.
    std::vector<int> requests() const {
        std::vector<int> commands;
        // Byte 0 of a report is the report id and byte 1 the command.
        for (const simhid::Bytes& report : simhid::written(node_)) commands.push_back(report[1]);
        return commands;
    }

    static void expectUnwritten(const QueryResult& result) {
        // A failed query must leave the caller's records alone, and the two markers stand for the
        // rest of the fields.
        EXPECT_STREQ(result.device.hidName, kUntouched);
        EXPECT_STREQ(result.firmware.hidName, kUntouched);
    }

    std::string node_;
};

}  // namespace

TEST_F(InfoQuery, FillsBothRecordsFromTheAnswers) {
    // The first four fields go to nucPart1 to nucPart4 and, joined, to nucName. The fifth is the
    // name in both records and the sixth is stored twice. The seventh shows up only in the printed
    // text, and `reserved` is not written even on success.
    simhid::Firmware firmware = identity("a,b,c,d,e,f,g");
    firmware.deviceInfoByte = 0xA5;
    std::string path = listedKeyboard(firmware);

    QueryResult result = query(path);
    ASSERT_TRUE(result.answered);
    EXPECT_EQ(result.device.vid, kVendor);
    EXPECT_EQ(result.device.pid, kArcus87);
    EXPECT_STREQ(result.device.path, path.c_str());
    EXPECT_STREQ(result.device.manufacturer, "Velmor");
    EXPECT_STREQ(result.device.product, "Keyboard");
    EXPECT_STREQ(result.device.hidName, "e");
    EXPECT_STREQ(result.device.nucName, "abcd");
    EXPECT_EQ(result.device.deviceInfoByte, 0xA5);

    const FirmwareInfoStu& fw = result.firmware;
    EXPECT_STREQ(fw.nucPart1, "a");
    EXPECT_STREQ(fw.nucPart2, "b");
    EXPECT_STREQ(fw.nucPart3, "c");
    EXPECT_STREQ(fw.nucPart4, "d");
    EXPECT_STREQ(fw.hidName, "e");
    EXPECT_STREQ(fw.reserved, kUntouched);
    EXPECT_STREQ(fw.infoField6, "f");
    EXPECT_STREQ(fw.infoField6Copy, "f");
    EXPECT_STREQ(fw.buildTime, "2025/9/3 10:20:30");
    EXPECT_STREQ(fw.path, path.c_str());
    EXPECT_EQ(result.output, "a b c d e f g ");
}

TEST_F(InfoQuery, SendsTwoPlainRequestsAndClosesItsHandle) {
    std::string path = listedKeyboard({});
    ASSERT_TRUE(query(path).answered);
    std::vector<simhid::Bytes> sent = simhid::written(node_);
    ASSERT_EQ(sent.size(), 2u);
    // The first request is command 0x01 for the device information, the second 0x0D for the
    // identity; the other bytes are zero. Afterwards the query's handle is closed but HID access
    // stays on, unlike after CVelmorHid_Close().
    for (size_t i = 0; i < sent.size(); ++i) {
        simhid::Bytes expected(64, 0);
        expected[0] = 1;
        expected[1] = i == 0 ? 0x01 : 0x0D;
        EXPECT_EQ(sent[i], expected);
    }
    EXPECT_EQ(simhid::openHandles(node_), 0);
    EXPECT_TRUE(simhid::hidAccessActive());
}

TEST_F(InfoQuery, CollectionSixPathAsksWithReportIdSix) {
    // Only collection 6 changes the report id; collection 5 of the same interface still uses 1.
    // The check covers both requests of the query.
    const std::pair<int, uint8_t> cases[] = {{6, 6}, {5, 1}};
    for (const auto& [collection, reportId] : cases) {
        simhid::reset();
        ASSERT_TRUE(query(listedKeyboard({}, 6, collection)).answered);
        for (const simhid::Bytes& report : simhid::written(node_)) EXPECT_EQ(report[0], reportId) << collection;
    }
}

TEST_F(InfoQuery, AsksAgainWhileTheAnswerContainsAColon) {
    simhid::Firmware firmware = identity("a,b,c,d,e,f");
    // Each early answer contains a colon and costs one more 0x0D request, so two of them make
    // three in all. Command 0x01 is not repeated, and the build time is still picked up after the
    // accepted answer.
    firmware.earlyIdentityAnswers = {"10:20:30", "busy: wait"};
    QueryResult result = query(listedKeyboard(firmware));
    ASSERT_TRUE(result.answered);
    EXPECT_STREQ(result.firmware.hidName, "e");
    EXPECT_STREQ(result.firmware.buildTime, "2025/9/3 10:20:30");
    EXPECT_EQ(requests(), (std::vector<int>{0x01, 0x0D, 0x0D, 0x0D}));
}

TEST_F(InfoQuery, GivesUpOnADeviceThatKeepsAnsweringWithAColon) {
    // Every identity answer has a colon, so none is accepted. The query stops after nine 0x0D
    // requests, reports failure and closes its handle.
    simhid::Firmware firmware = identity("10:20:30");
    firmware.buildTime = "";
    QueryResult result = query(listedKeyboard(firmware));
    EXPECT_FALSE(result.answered);
    expectUnwritten(result);
    EXPECT_EQ(requests(), (std::vector<int>{0x01, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D}));
    EXPECT_EQ(simhid::openHandles(node_), 0);
}

TEST_F(InfoQuery, FailsWithoutAnIdentityAnswer) {
    simhid::Firmware wrongCommand;
    wrongCommand.identityAnswerCommand = 0x0E;
    simhid::Firmware silent;
    silent.answersIdentity = false;
    simhid::Firmware late;
    late.answerDelay = 600ms;
    // Silence, an answer under another command and an answer after 600 ms all count as no answer.
    // Nothing is printed either, so the output comes only after an identity was accepted.
    for (const simhid::Firmware& firmware : {silent, wrongCommand, late}) {
        simhid::reset();
        QueryResult result = query(listedKeyboard(firmware));
        EXPECT_FALSE(result.answered);
        expectUnwritten(result);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(simhid::openHandles(node_), 0);
    }
}

// Answers shorter than a report, down to none at all, are read as far as
// they go: an empty one is no answer, the rest of a short one reads as zeros.
TEST_F(InfoQuery, ShortAndEmptyAnswersAreReadAsFarAsTheyGo) {
    auto answer = [](std::string bytes) { return simhid::Bytes(bytes.begin(), bytes.end()); };
    simhid::Firmware firmware;
    firmware.timesOutAtOnce = true;
    // One inner list per request. The device information request gets an empty answer, so its byte
    // stays 0. The identity request gets two: nine bytes with the text "a,b" from byte 6 on, and a
    // build time report that ends after the command. The explicit length 9 is needed because the
    // zeros inside the literal would otherwise end the string.
    firmware.scriptedAnswers = {{simhid::Bytes{}},
                                {answer(std::string("\x01\x0D\0\0\0\0a,b", 9)), answer("\x01\x0D")}};
    QueryResult result = query(listedKeyboard(firmware));
    ASSERT_TRUE(result.answered);
    EXPECT_EQ(result.device.deviceInfoByte, 0);
    EXPECT_STREQ(result.firmware.nucPart1, "a");
    EXPECT_STREQ(result.firmware.nucPart2, "b");
    EXPECT_STREQ(result.firmware.hidName, "");
    EXPECT_STREQ(result.firmware.buildTime, "");
}

TEST_F(InfoQuery, WaitsForAnAnswerWithinItsWindow) {
    simhid::Firmware slow;
    // 40 ms is inside the wait and the 600 ms used elsewhere is outside it, so a change to the
    // waiting time has to stay between the two.
    slow.answerDelay = 40ms;
    slow.deviceInfoByte = 7;
    QueryResult result = query(listedKeyboard(slow));
    ASSERT_TRUE(result.answered);
    EXPECT_EQ(result.device.deviceInfoByte, 7);
    EXPECT_STREQ(result.firmware.buildTime, "2025/9/3 10:20:30");
}

TEST_F(InfoQuery, GoesOnWithoutDeviceInformation) {
    simhid::Firmware firmware;
    firmware.answersDeviceInfo = false;
    // Set to 9 so that the 0 expected below cannot have come from the device. A missing first
    // answer does not end the query, whereas a missing identity does.
    firmware.deviceInfoByte = 9;
    QueryResult result = query(listedKeyboard(firmware));
    ASSERT_TRUE(result.answered);
    EXPECT_EQ(result.device.deviceInfoByte, 0);
}

TEST_F(InfoQuery, MissingOrLateBuildTimeLeavesItEmpty) {
    simhid::Firmware none;
    // An empty text and a report 600 ms late both leave the field empty, and the query still
    // succeeds: the build time is optional.
    none.buildTime = "";
    simhid::Firmware late;
    late.buildTimeDelay = 600ms;
    for (const simhid::Firmware& firmware : {none, late}) {
        simhid::reset();
        QueryResult result = query(listedKeyboard(firmware));
        ASSERT_TRUE(result.answered);
        EXPECT_STREQ(result.firmware.buildTime, "");
    }
}

TEST_F(InfoQuery, BuildTimeFollowingWithinTheWindowIsTaken) {
    simhid::Firmware firmware;
    firmware.answerDelay = 20ms;
    // The build time comes as a second report to the same 0x0D request, so the query has to go on
    // reading after the identity.
    firmware.buildTimeDelay = 100ms;
    QueryResult result = query(listedKeyboard(firmware));
    ASSERT_TRUE(result.answered);
    EXPECT_STREQ(result.firmware.buildTime, "2025/9/3 10:20:30");
}

TEST_F(InfoQuery, BuildTimeText) {
    // The month name becomes a number and is matched with case; an unknown one counts as 1. Extra
    // spaces are skipped and the day is copied as text, so "03" keeps its zero. Without a year, a
    // comma or a time after the comma the result is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Sep 3 2025,10:20:30", "2025/9/3 10:20:30"},
        {"Dec 3 2025,10:20:30", "2025/12/3 10:20:30"},
        {"Jan 31 2024,00:00:01", "2024/1/31 00:00:01"},
        {"Xyz 3 2025,10:20:30", "2025/1/3 10:20:30"},
        {"sep 3 2025,10:20:30", "2025/1/3 10:20:30"},
        {"  Sep   03  2025,10:20:30", "2025/9/03 10:20:30"},
        {"Sep 3,10:20:30", ""},
        {"Sep 3 2025", ""},
        {"Sep 3 2025,", ""},
    };
    for (const auto& [text, expected] : cases) {
        simhid::reset();
        simhid::Firmware firmware;
        firmware.buildTime = text;
        QueryResult result = query(listedKeyboard(firmware));
        ASSERT_TRUE(result.answered) << text;
        EXPECT_STREQ(result.firmware.buildTime, expected) << text;
    }
}

TEST_F(InfoQuery, IdentityFields) {
    struct Case {
        std::string text;
        std::vector<std::string> firmwareFields;  // nucPart1-4, hidName, infoField6
        std::string familyName;
        std::string output;  // every field, empty ones too, as "%s "
    };
    // 64 bytes of report less the 6 in front of the text leave 58, so this text fills the report
    // to its end with no terminator after it.
    const std::string longest(58, 'x');
    // Empty fields keep their place: in "p1,,p3" the second part is empty, nucName skips over it,
    // and the output has two spaces in a row. A comma at the end adds one more empty field, and an
    // empty text still counts as one field, which prints a single space.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c", "", "", ""}, "abc", "a b c "},
        {"p1,,p3,p4,Model,F6", {"p1", "", "p3", "p4", "Model", "F6"}, "p1p3p4", "p1  p3 p4 Model F6 "},
        {"a,b,c,d,e,f,g,", {"a", "b", "c", "d", "e", "f"}, "abcd", "a b c d e f g  "},
        {"", {"", "", "", "", "", ""}, "", " "},
        {longest, {longest, "", "", "", "", ""}, longest, longest + " "},
    };
    for (const Case& c : cases) {
        simhid::reset();
        QueryResult result = query(listedKeyboard(identity(c.text)));
        ASSERT_TRUE(result.answered) << c.text;
        const FirmwareInfoStu& fw = result.firmware;
        // Building strings from the char arrays makes the comparison go by content and shows all
        // six fields when it fails.
        EXPECT_EQ((std::vector<std::string>{fw.nucPart1, fw.nucPart2, fw.nucPart3, fw.nucPart4, fw.hidName,
                                            fw.infoField6}),
                  c.firmwareFields)
            << c.text;
        EXPECT_EQ(result.device.nucName, c.familyName) << c.text;
        EXPECT_STREQ(fw.infoField6Copy, fw.infoField6);
        EXPECT_EQ(result.output, c.output) << c.text;
    }
}

TEST_F(InfoQuery, RetriesOpeningThreeTimes) {
    std::string path = listedKeyboard({});
    // Three failures and a success make four attempts. With four failures the first try and its
    // three retries are used up, so the query fails. The attempt counter runs on, hence 8 after
    // the second query.
    simhid::failOpens(node_, 3);
    EXPECT_TRUE(query(path).answered);
    EXPECT_EQ(simhid::openAttempts(node_), 4);

    simhid::failOpens(node_, 4);
    QueryResult result = query(path);
    EXPECT_FALSE(result.answered);
    expectUnwritten(result);
    EXPECT_EQ(simhid::openAttempts(node_), 8);
}

TEST_F(InfoQuery, UnlistedPathGetsARecordOfItsPathOnly) {
    node_ = plugKeyboard();
    // The bare node path was never listed, so there is no stored record to copy ids and strings
    // from. The name still comes through because it is read from the device's identity answer.
    QueryResult result = query(node_);
    ASSERT_TRUE(result.answered);
    EXPECT_STREQ(result.device.path, node_.c_str());
    EXPECT_EQ(result.device.vid, 0);
    EXPECT_STREQ(result.device.manufacturer, "");
    EXPECT_STREQ(result.device.hidName, "VMAR87");
}

TEST_F(InfoQuery, NullArgumentsAreRefused) {
    std::string path = listedKeyboard({});
    HidDeviceInfoStu device{};
    FirmwareInfoStu firmware{};
    // One argument is null at a time and the others are valid, so each is shown to be checked on
    // its own.
    EXPECT_FALSE(CVelmorHid_GetHidAndFirmwareInfoStu(nullptr, &device, &firmware));
    EXPECT_FALSE(CVelmorHid_GetHidAndFirmwareInfoStu(path.c_str(), nullptr, &firmware));
    EXPECT_FALSE(CVelmorHid_GetHidAndFirmwareInfoStu(path.c_str(), &device, nullptr));
}
