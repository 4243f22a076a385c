/*
 * Checks the key bindings, bound macros and feature switches of a profile. A binding is an item
 * element in the keyEvent section and a bound macro is a macro element with its own items in
 * bindMacro; both are written through the library and then read back or looked up in the XML. Many
 * lookups take the first match in file order, and the list readers append to what the caller
 * passes in. Some tests write the XML by hand to get attribute orders or gaps that the writers do
 * not produce.
 */
#include <cstring>

#include "store/store_fixture.h"

namespace {

class KeyBindingsTest : public StoreTest {
protected:
    // The second profile is there to show that work on "1" does not reach its neighbour.
    void SetUp() override {
        StoreTest::SetUp();
        makeProfiles({"1", "2"});
    }
    // Adds a binding in which only the key code, operate type and value matter to the test; the
    // character, repeat number and mode are fixed.
    void bind(const char* keyCode, const char* operateType, const char* value, const char* key = "1") {
        CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), key, keyCode, "K", operateType, "1", "1", value);
    }
    std::list<std::string> keyCodes(const char* key = "1") {
        std::list<std::string> codes;
        CVelmorXML_ProFileKeyInfoSelectAll(path(), key, codes);
        return codes;
    }
    // Builds an event that differs only in mark and key code. The record starts zeroed, and the
    // copies are unbounded, so both texts must fit their fields.
    static KeyOrMouseEventStu event(const char* mark, const char* keyCode) {
        KeyOrMouseEventStu e{};
        std::strcpy(e.mark, mark);
        std::strcpy(e.delay, "10");
        std::strcpy(e.type, "key");
        std::strcpy(e.keyCode, keyCode);
        std::strcpy(e.codeName, "A");
        std::strcpy(e.operateExplain, "down");
        return e;
    }
};

TEST_F(KeyBindingsTest, ItemCarriesTheSixAttributesInOrder) {
    // Apart from the key code and the mode, which are both "4", the texts differ, so most swapped
    // arguments would show. The comma in the value must be stored as plain text.
    CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "1", "4", "A", "2", "3", "4", "1,6");
    TiXmlElement* item = at({"keyEvent", "item"});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(attributes(item), (std::vector<std::pair<std::string, std::string>>{{"keyCode", "4"},
                                                                                  {"keyChar", "A"},
                                                                                  {"operateType", "2"},
                                                                                  {"repeatNum", "3"},
                                                                                  {"mode", "4"},
                                                                                  {"Value", "1,6"}}));
    EXPECT_TRUE(keyCodes("2").empty()) << "other profile untouched";
}

// Adding never replaces a binding, so key code "4" can occur twice. Selecting and deleting both
// stop at the first, which brings the second one to light after the delete.
TEST_F(KeyBindingsTest, DuplicateKeyCodesStayAndDeleteAndSelectActOnTheFirst) {
    bind("4", "0", "first");
    bind("4", "0", "second");
    bind("5", "0", "other");
    KeyEventInfoStu item{};
    CVelmorXML_SelectProFileKeyOperateInfo(path(), "1", "4", &item);
    EXPECT_STREQ(item.Value, "first");
    CVelmorXML_DeleteProFileMacroWithKeyInfoItem(path(), "1", "4");
    CVelmorXML_SelectProFileKeyOperateInfo(path(), "1", "4", &item);
    EXPECT_STREQ(item.Value, "second");
    // One "4" is left, and the codes come in file order.
    EXPECT_EQ(keyCodes(), (std::list<std::string>{"4", "5"}));
    // The binding of "5" has operate type "0", so this asks only whether the key has a binding,
    // not of which type.
    EXPECT_TRUE(CVelmorXML_IsProFileCurrentKeyLinkCustomEvent(path(), "1", "5"));
    EXPECT_FALSE(CVelmorXML_IsProFileCurrentKeyLinkCustomEvent(path(), "1", "6"));
}

TEST_F(KeyBindingsTest, SelectLeavesTheRecordWithoutAMatchAndCutsLongValues) {
    KeyEventInfoStu item;
    // Fills the whole record with a visible byte, so the comparison below notices a single changed
    // byte, even in a field that would otherwise look empty.
    std::memset(&item, '#', sizeof item);
    KeyEventInfoStu before = item;
    CVelmorXML_SelectProFileKeyOperateInfo(path(), "1", "4", &item);
    // Above the profile exists without such a binding; here the profile itself is missing.
    CVelmorXML_SelectProFileKeyOperateInfo(path(), "9", "4", &item);
    EXPECT_EQ(std::memcmp(&item, &before, sizeof item), 0);

    std::string longText(400, 'v');
    // The key code stays short because the read below has to find the item by it.
    CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "1", "4", longText.c_str(), longText.c_str(), longText.c_str(),
                                              longText.c_str(), longText.c_str());
    CVelmorXML_SelectProFileKeyOperateInfo(path(), "1", "4", &item);
    // Each text is cut to its array's size less one byte for the terminator: 63, 7, 7 and 255 of
    // the 400 characters.
    EXPECT_EQ(std::string(item.keyChar), std::string(63, 'v'));
    EXPECT_EQ(std::string(item.operateType), std::string(7, 'v'));
    EXPECT_EQ(std::string(item.mode), std::string(7, 'v'));
    EXPECT_EQ(std::string(item.Value), std::string(255, 'v'));
    EXPECT_STREQ(at({"keyEvent", "item"})->Attribute("Value"), longText.c_str()) << "the file keeps it whole";
}

// Filling with 'x' leaves the fields without a terminator, so a writer that trusted one would read
// on into the next field. It has to stop one byte before the end of each field, giving 63 and 255
// characters.
TEST_F(KeyBindingsTest, RecordFormWritesTheRecordsTextsEvenWithoutTerminators) {
    KeyEventInfoStu item;
    std::memset(&item, 'x', sizeof item);
    // Gives this one field a proper end, so that it reads as "30" even though 'x' follows.
    std::strcpy(item.keyCode, "30");
    CVelmorXML_AddProFileMacroWithKeyInfoItemStu(path(), "1", &item);
    TiXmlElement* written = at({"keyEvent", "item"});
    ASSERT_NE(written, nullptr);
    EXPECT_STREQ(written->Attribute("keyCode"), "30");
    EXPECT_EQ(std::string(written->Attribute("keyChar")), std::string(63, 'x'));
    EXPECT_EQ(std::string(written->Attribute("Value")), std::string(255, 'x'));
}

TEST_F(KeyBindingsTest, CountsByOperateTypeAndByBoundMacro) {
    bind("4", "1", "3");
    bind("5", "1", "3");
    bind("6", "0", "3");
    bind("7", "1", "2");
    // Keys 4, 5 and 7 have operate type "1", whatever their value.
    EXPECT_EQ(CVelmorXML_GetProFileBindingEventKeysNum(path(), "1", "1"), 3);
    EXPECT_EQ(CVelmorXML_GetProFileBindingEventKeysNum(path(), "1", "4"), 0);
    // Keys 4 and 5 count. Key 6 has the value "3" too, but its operate type is "0", and key 7 is
    // bound to "2". The third argument has no effect on the result.
    EXPECT_EQ(CVelmorXML_GetProFileValueNum(path(), "1", "ignored", "3"), 2);
    EXPECT_EQ(CVelmorXML_GetProFileValueNum(path(), "2", "ignored", "3"), 0);
    EXPECT_EQ(CVelmorXML_GetProFileBindingEventKeysNum(path(), "9", "1"), 0) << "no profile";
    // The two counters differ for a missing profile: this one gives -1 and the one above 0, so a
    // caller cannot treat their results alike.
    EXPECT_EQ(CVelmorXML_GetProFileValueNum(path(), "9", "ignored", "3"), -1) << "no profile";
}

TEST_F(KeyBindingsTest, NullTextsFindNothingWithoutCrashing) {
    bind("4", "1", "3");
    // With a binding and a macro in place, the null texts are really compared with stored ones
    // instead of meeting empty sections.
    CVelmorXML_AddProFileBindMacroItem(path(), "1", {event("m1", "4")}, "0", "Macro0");
    EXPECT_EQ(CVelmorXML_GetProFileValueNum(path(), "1", nullptr, nullptr), 0);
    EXPECT_EQ(CVelmorXML_GetProFileBindingEventKeysNum(path(), "1", nullptr), 0);
    EXPECT_FALSE(CVelmorXML_IsProFileCurrentKeyLinkCustomEvent(path(), "1", nullptr));
    std::list<KeyOrMouseEventStu> events;
    CVelmorXML_ProFileMacroWithKeyInfoSelectAll(path(), "1", nullptr, nullptr, events);
    EXPECT_TRUE(events.empty());
}

// The attributes are walked in stored order, and a value counts only once operate type "1" has
// been seen in the same item. The first item has its value too early, the second counts and the
// third has type "0", so the result is 1. The writer stores operateType before Value, so its own
// items have the right order.
TEST_F(KeyBindingsTest, MacroValueCountsOnlyAfterItsOperateType) {
    write(path(),
          "<Parameters><config index=\"1\"><keyEvent>"
          "<item Value=\"3\" operateType=\"1\" />"
          "<item operateType=\"1\" Value=\"3\" />"
          "<item operateType=\"0\" Value=\"3\" />"
          "</keyEvent></config></Parameters>");
    EXPECT_EQ(CVelmorXML_GetProFileValueNum(path(), "1", "", "3"), 1);
}

TEST_F(KeyBindingsTest, KeyCodeListIsAppendedToAndSkipsItemsWithoutCode) {
    write(path(),
          "<Parameters><config index=\"1\"><keyEvent><item keyCode=\"4\"/><item keyChar=\"none\"/>"
          "</keyEvent></config></Parameters>");
    std::list<std::string> codes;
    CVelmorXML_ProFileKeyInfoSelectAll(path(), "1", codes);
    // The second read adds its "4" behind the first one. The item without a keyCode adds nothing,
    // not even an empty text.
    CVelmorXML_ProFileKeyInfoSelectAll(path(), "1", codes);
    EXPECT_EQ(codes, (std::list<std::string>{"4", "4"}));
}

TEST_F(KeyBindingsTest, MissingSectionStillRewritesTheFile) {
    write(path(), "<Parameters><config index=\"1\"/></Parameters>");
    // Without a keyEvent section the binding is lost: the section is not created, and only the
    // print of the file changes.
    bind("4", "0", "1");
    EXPECT_EQ(read(path()), "<Parameters>\n    <config index=\"1\" />\n</Parameters>\n");
    EXPECT_EQ(CVelmorXML_GetProFileValueNum(path(), "1", "", "1"), 0) << "found, but nothing bound";
    EXPECT_EQ(CVelmorXML_GetProFileBindingEventKeysNum(path(), "1", "0"), 0);
}

TEST_F(KeyBindingsTest, BoundMacrosAreAddedFoundByIndexOrNameAndDeleted) {
    CVelmorXML_AddProFileBindMacroItem(path(), "1", {event("m1", "4"), event("m2", "5")}, "0", "Macro0");
    CVelmorXML_AddProFileBindMacroItem(path(), "1", {event("m3", "6")}, "1", "Macro1");
    TiXmlElement* macro = at({"bindMacro", "macro"});
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(attributes(macro),
              (std::vector<std::pair<std::string, std::string>>{{"index", "0"}, {"name", "Macro0"}}));
    EXPECT_EQ(attributes(macro->FirstChildElement("item")),
              (std::vector<std::pair<std::string, std::string>>{{"mark", "m1"},
                                                                {"delay", "10"},
                                                                {"type", "key"},
                                                                {"keyCode", "4"},
                                                                {"codeName", "A"},
                                                                {"operateExplain", "down"}}));

    std::list<KeyOrMouseEventStu> events(1);
    // Finds the macro by its name in the argument that also takes an index.
    CVelmorXML_ProFileMacroWithKeyInfoSelectAll(path(), "1", "Macro1", nullptr, events);
    ASSERT_EQ(events.size(), 2u) << "appended after the caller's entry";
    EXPECT_STREQ(events.back().mark, "m3");

    // Deletes by name, while the read that follows asks by index, so it is the macro itself that
    // must be gone.
    CVelmorXML_DeleteProFileBindMacroNode(path(), "1", "Macro0");
    // Emptied by hand because the reader would leave the old entries in place.
    events.clear();
    CVelmorXML_ProFileMacroWithKeyInfoSelectAll(path(), "1", "0", nullptr, events);
    EXPECT_TRUE(events.empty());
    EXPECT_STREQ(at({"bindMacro", "macro"})->Attribute("index"), "1");
}

// A new profile has Setting before SleepTime. Writing the switches replaces Setting and puts it
// last.
TEST_F(KeyBindingsTest, FeatureSwitchesMoveBehindSleepTimeAndReadBack) {
    CVelmorXML_AddProFileFunctionInfo(path(), "1", "1", "0", "1", "long feature four");
    EXPECT_EQ(childNames(at({"function"})), (std::vector<std::string>{"SleepTime", "Setting"}));
    FunctionInfoStu info{};
    CVelmorXML_GetProFileFunctionInfo(path(), "1", &info);
    EXPECT_STREQ(info.feature1, "1");
    EXPECT_STREQ(info.feature3, "1");
    EXPECT_STREQ(info.feature4, "long feature four");
    SleepTimeInfoStu times{};
    CVelmorXML_GetProFileIntoSleepTimeInfo(path(), "1", &times);
    // Reading the sleep times does not depend on where SleepTime stands in the section.
    EXPECT_EQ(times.lightSleepTime, 600);
}

}  // namespace
