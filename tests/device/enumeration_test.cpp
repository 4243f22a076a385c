// Enumeration, opening and closing.
#include <optional>

#include "device/simulated_devices.h"
#include "test_platform.h"

using namespace std::chrono_literals;

namespace {

// Keeps the order of `suffixes`. List equality compares element by element, so a test that expects
// this result checks the listing order as well as the paths.
std::list<std::string> withSuffixes(const std::string& node, const std::vector<std::string>& suffixes) {
    std::list<std::string> paths;
    for (const std::string& suffix : suffixes) paths.push_back(libraryPath(node, suffix));
    return paths;
}

// Each interface is given as its number and its count of collections: {2, 6} is interface 2 with
// collections 1 to 6. The device strings keep their defaults unless a test sets them on the
// result.
simhid::DeviceDescription device(uint16_t vendorId, uint16_t productId, std::vector<simhid::Interface> interfaces) {
    simhid::DeviceDescription description;
    description.vendorId = vendorId;
    description.productId = productId;
    description.interfaces = std::move(interfaces);
    return description;
}

// The device record enumeration keeps for a path, as the query hands it out.
HidDeviceInfoStu listedRecord(const std::string& path) {
    // The query talks to the device as well, so the path must belong to one that is still plugged
    // in and answers. A failed query is only a non-fatal failure here, because gtest's ASSERT
    // macros cannot be used in a function that returns a value; the caller then gets whatever the
    // record holds.
    HidDeviceInfoStu record{};
    FirmwareInfoStu firmware{};
    EXPECT_TRUE(CVelmorHid_GetHidAndFirmwareInfoStu(path.c_str(), &record, &firmware));
    return record;
}

}  // namespace

// The tests below draw their conclusions from simulator state, which means something only if the
// library's HID calls land there. `file` is filled by the check and printed when it fails.
TEST(SimulatedHidLayer, ServesTheLibrarysHidCalls) {
    std::string file;
    EXPECT_TRUE(testplatform::hidCallsReachTheSimulator(file)) << file;
}

// Adds nothing to its base. TEST_F takes the suite name from the fixture class, so the subclass
// gives the listing tests a name of their own.
class Enumeration : public SimulatedDevices {};

TEST_F(Enumeration, KeyboardContributesEveryCollectionOfInterfaceTwoOnly) {
    // addDevice returns one node per interface in the order described, so nodes[2] belongs to
    // interface 2. Its six collections share that node and differ only in the suffix.
    std::vector<std::string> nodes = simhid::addDevice(device(kVendor, kStrata61, {{0, 1}, {1, 3}, {2, 6}}));
    EXPECT_EQ(listPaths(), withSuffixes(nodes[2], {"#mi_02&col01", "#mi_02&col02", "#mi_02&col03", "#mi_02&col04",
                                                   "#mi_02&col05", "#mi_02&col06"}));
}

TEST_F(Enumeration, InterfaceWithOneCollectionHasNoCollectionToken) {
    // The same interface with a single collection: the suffix stops after the interface number
    // instead of ending in "&col01".
    std::vector<std::string> nodes = simhid::addDevice(device(kVendor, kStrata61, {{2, 1}}));
    EXPECT_EQ(listPaths(), std::list<std::string>{libraryPath(nodes[0], "#mi_02")});
}

TEST_F(Enumeration, GamepadModesUseInterfaceThree) {
    for (uint16_t gamepad : {0x2A61, 0x2B61, 0x2A82, 0x2B82}) {
        // Each pass starts with nothing attached; otherwise the devices of earlier passes would
        // still be listed. Interface 2 also has two collections here, so only its number can rule
        // it out.
        simhid::reset();
        std::vector<std::string> nodes = simhid::addDevice(device(kVendor, gamepad, {{0, 1}, {2, 2}, {3, 2}}));
        EXPECT_EQ(listPaths(), withSuffixes(nodes[2], {"#mi_03&col01", "#mi_03&col02"})) << std::hex << gamepad;
    }
}

TEST_F(Enumeration, OtherModesOfAGamepadLineUseInterfaceTwo) {
    // Both interfaces have one collection, so the product id alone decides between them: 0x2061
    // takes interface 2, while 0x2A61 above takes interface 3.
    std::vector<std::string> nodes = simhid::addDevice(device(kVendor, 0x2061, {{2, 1}, {3, 1}}));
    EXPECT_EQ(listPaths(), std::list<std::string>{libraryPath(nodes[0], "#mi_02")});
}

TEST_F(Enumeration, UnsupportedIdsContributeNothing) {
    // One device has a foreign vendor with a known product, the other the known vendor with an
    // unknown product. Both offer interfaces 2 and 3, so nothing but the ids can keep them out of
    // the list.
    simhid::addDevice(device(0x1234, kStrata61, {{2, 6}, {3, 1}}));
    simhid::addDevice(device(kVendor, 0x9999, {{2, 6}, {3, 1}}));
    EXPECT_TRUE(listPaths().empty());
}

TEST_F(Enumeration, CollectionSixOfAnotherInterfaceIsNotTheCommandInterface) {
    // A sixth collection exists, but on interface 1. The interface number has to match too; the
    // collection number is not enough.
    simhid::addDevice(device(kVendor, kStrata61, {{1, 6}}));
    EXPECT_TRUE(listPaths().empty());
}

TEST_F(Enumeration, AppendsWithoutClearingTheCallersList) {
    std::string node = plugKeyboard();
    std::list<std::string> paths{"kept"};
    CVelmorHid_GetHidInfoList(paths);
    // The second call adds the same path again: the library neither clears the list nor drops
    // duplicates, so a caller that wants a fresh list must pass an empty one.
    CVelmorHid_GetHidInfoList(paths);
    EXPECT_EQ(paths, (std::list<std::string>{"kept", libraryPath(node, "#mi_02"), libraryPath(node, "#mi_02")}));
}

TEST_F(Enumeration, NothingAttachedLeavesTheListAlone) {
    std::list<std::string> paths{"kept"};
    CVelmorHid_GetHidInfoList(paths);
    EXPECT_EQ(paths, std::list<std::string>{"kept"});
}

TEST_F(Enumeration, RecordsWhatTheFirstListingSaw) {
    std::string node = simhid::addDevice(device(kVendor, kStrata61, {{2, 1}}))[0];
    std::string path = libraryPath(node, "#mi_02");
    // The first listing stores the record. The strings change before the second listing, which
    // must leave the stored record as it was, so the old names are expected below.
    listPaths();
    simhid::setStrings(node, L"Changed", L"Changed");
    listPaths();

    HidDeviceInfoStu record = listedRecord(path);
    EXPECT_EQ(record.vid, kVendor);
    EXPECT_EQ(record.pid, kStrata61);
    EXPECT_STREQ(record.path, path.c_str());
    EXPECT_STREQ(record.manufacturer, "Velmor");
    EXPECT_STREQ(record.product, "Keyboard");
    EXPECT_EQ(record.type, 0);
}

TEST_F(Enumeration, DeviceStringsKeepTheLowByteOfEachUtf16Unit) {
    // U+0141 gives 0x41, which is 'A', and U+00F6 gives 0xF6. A character outside the basic plane
    // counts as two units and so gives two bytes. Text of 100 units is cut to 63, and an absent
    // string reads as empty. The literal before "B" is split because B is a hex digit and would
    // otherwise become part of the \x01 escape.
    const std::pair<std::optional<std::wstring>, std::string> cases[] = {
        {L"Ve\u0141m\u00F6r", "VeAm\xF6r"},
        {L"A\U0001F601B", "A\x3D\x01" "B"},  // surrogates D83D DE01
        {L"ok\u0100lost", "ok"},              // a unit ending in 00 ends the text
        {std::wstring(100, L'p'), std::string(63, 'p')},
        {std::nullopt, ""},
    };
    // There is no reset between passes, so the devices pile up. Each pass asks only for the path
    // of the device it has just added.
    for (const auto& [wide, narrow] : cases) {
        simhid::DeviceDescription description = device(kVendor, kStrata61, {{2, 1}});
        description.manufacturer = wide;
        description.product = wide;
        std::string path = libraryPath(simhid::addDevice(description)[0], "#mi_02");
        listPaths();
        HidDeviceInfoStu record = listedRecord(path);
        EXPECT_EQ(record.manufacturer, narrow);
        EXPECT_EQ(record.product, narrow);
    }
}

class Opening : public SimulatedDevices {};

TEST_F(Opening, ListedPathOpensItsNode) {
    std::string node = plugKeyboard(6);
    // The suffix is the library's own addition to the node's path, and opening has to take it off
    // again to reach the node. The handle counts show that the close releases what was opened.
    hid_device* dev = CVelmorHid_OpenPath(libraryPath(node, "#mi_02&col06").c_str());
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(simhid::openHandles(node), 1);
    CVelmorHid_Close(dev);
    EXPECT_EQ(simhid::openHandles(node), 0);
}

TEST_F(Opening, PathWithoutInterfaceSuffixOpensAsItStands) {
    std::string node = plugKeyboard();
    hid_device* dev = CVelmorHid_OpenPath(node.c_str());
    ASSERT_NE(dev, nullptr);
    CVelmorHid_Close(dev);
}

TEST_F(Opening, UnknownOrMissingPathGivesNull) {
    EXPECT_EQ(CVelmorHid_OpenPath("/dev/hidraw-none#mi_02"), nullptr);
    EXPECT_EQ(CVelmorHid_OpenPath(nullptr), nullptr);
}

TEST_F(Opening, NewHandleWaitsForTheNextReport) {
    std::string node = plugKeyboard();
    hid_device* dev = CVelmorHid_OpenPath(node.c_str());
    ASSERT_NE(dev, nullptr);
    // The report arrives 50 ms after it is queued, and the read starts before that. A handle that
    // did not block by default would return 0 here.
    simhid::queueInput(node, simhid::textReport(1, 0x05, "late"), 50ms);
    unsigned char buffer[64] = {};
    EXPECT_EQ(CVelmorHid_HidReadBuff(dev, buffer), 64);
    EXPECT_EQ(buffer[1], 0x05);
    CVelmorHid_Close(dev);
}

TEST_F(Opening, NonblockingReadReturnsAtOnceUntilBlockingIsSetAgain) {
    std::string node = plugKeyboard();
    hid_device* dev = CVelmorHid_OpenPath(node.c_str());
    ASSERT_NE(dev, nullptr);
    // Passing 2 rather than 1 shows that the flag need not be exactly 1. With nothing queued, the
    // read then returns 0, which is neither an error nor a wait.
    EXPECT_EQ(CVelmorHid_SetNonblocking(dev, 2), 0);
    unsigned char buffer[64] = {};
    EXPECT_EQ(CVelmorHid_HidReadBuff(dev, buffer), 0);
    simhid::queueInput(node, simhid::textReport(1, 0x05, "here"));
    EXPECT_EQ(CVelmorHid_HidReadBuff(dev, buffer), 64);

    // Back to blocking: the read has to sit out the 50 ms delay. The second byte is now 0x06, so
    // the 0x05 left in the buffer by the earlier read cannot pass for the new report.
    EXPECT_EQ(CVelmorHid_SetNonblocking(dev, 0), 0);
    simhid::queueInput(node, simhid::textReport(1, 0x06, "late"), 50ms);
    EXPECT_EQ(CVelmorHid_HidReadBuff(dev, buffer), 64);
    EXPECT_EQ(buffer[1], 0x06);
    CVelmorHid_Close(dev);
}

TEST_F(Opening, CloseEndsHidAccessAndNextUseStartsItAgain) {
    std::string node = plugKeyboard();
    hid_device* kept = CVelmorHid_OpenPath(node.c_str());
    hid_device* closed = CVelmorHid_OpenPath(node.c_str());
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(closed, nullptr);

    // Closing either handle ends HID access as a whole, yet the other handle stays open and can
    // still write. The listing further down is what starts access again.
    EXPECT_EQ(CVelmorHid_Close(closed), 0);
    EXPECT_FALSE(simhid::hidAccessActive());
    EXPECT_EQ(simhid::openHandles(node), 1);
    unsigned char report[64] = {0, 5};
    EXPECT_EQ(CVelmorHid_HidWriteBuff(kept, report, node.c_str()), 64);

    EXPECT_EQ(listPaths().size(), 1u);
    EXPECT_TRUE(simhid::hidAccessActive());
    CVelmorHid_Close(kept);
}

TEST_F(Opening, CloseWithNullHandleStillEndsHidAccess) {
    listPaths();
    // The count is compared with its value just before the close, so exits from earlier activity
    // do not matter.
    int exits = simhid::exitCalls();
    EXPECT_EQ(CVelmorHid_Close(nullptr), 0);
    EXPECT_EQ(simhid::exitCalls(), exits + 1);
    EXPECT_FALSE(simhid::hidAccessActive());
}

TEST_F(Opening, NullHandleIsRefused) {
    // The buffer and the path are usable, which leaves the null handle as the only reason for the
    // -1.
    unsigned char buffer[64] = {0, 5};
    EXPECT_EQ(CVelmorHid_SetNonblocking(nullptr, 1), -1);
    EXPECT_EQ(CVelmorHid_HidReadBuff(nullptr, buffer), -1);
    EXPECT_EQ(CVelmorHid_HidWriteBuff(nullptr, buffer, "/dev/hidraw0#mi_02"), -1);
}

TEST_F(Opening, UnpluggedDeviceFailsReadsAndWrites) {
    std::string node = plugKeyboard();
    hid_device* dev = CVelmorHid_OpenPath(node.c_str());
    ASSERT_NE(dev, nullptr);
    // The handle was opened before the device went away, so it is not null. The read must fail
    // with -1 rather than block, although the handle is in blocking mode and no report will come.
    simhid::unplug(node);
    unsigned char buffer[64] = {0, 5};
    EXPECT_EQ(CVelmorHid_HidWriteBuff(dev, buffer, node.c_str()), -1);
    EXPECT_EQ(CVelmorHid_HidReadBuff(dev, buffer), -1);
    CVelmorHid_Close(dev);
}
