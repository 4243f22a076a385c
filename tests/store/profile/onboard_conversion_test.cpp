/*
 * Checks the four conversions that decode a binary buffer into the XML of profile "1": key
 * bindings, macros, custom light colours and light settings. A test fills a Buffer, runs a
 * conversion with standard output captured, and reads back the stored items. Keys and colours also
 * depend on the installed KeyTables, which lead from a matrix cell to a key code and from the code
 * to a name, so changed tables must be installed before converting. The last fixture sends one
 * buffer through the conversions and through an item-by-item route, then compares file text,
 * output and number of saves.
 */
#include <cstring>

#include "keytables/builtin_keys.h"
#include "store/profile/onboard_route.h"
#include "store/store_fixture.h"

namespace {

using onboard::Buffer;
using onboard::KeyTables;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Conversion = void (*)(const char*, const char*, const unsigned char*);

// Gives tests a copy of the built-in tables that they can alter and install. Cells are numbered
// along the rows: with 22 columns, cell 25 is row 1, column 3.
KeyTables builtInTables() {
    KeyTables tables;
    for (int cell = 0; cell < onboard::kCells; ++cell) {
        const auto& key = velmor::keytables::builtInMatrix[cell / onboard::kColumns][cell % onboard::kColumns];
        tables.matrix[cell] = key.code;
        // A cell without a name still has its code copied into the matrix, but adds nothing to
        // names.
        if (key.name != nullptr) tables.names[key.code] = key.name;
    }
    // These codes get a name but no cell. As they come after the matrix, a code found in both
    // would keep the name given here.
    for (const auto& key : velmor::keytables::extraKeys) tables.names[key.code] = key.name;
    return tables;
}

class OnboardTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        makeProfiles({"1", "2"});
    }

    // Runs the conversion on profile "1"; returns what it wrote to standard output.
    std::string convert(Conversion conversion, const Buffer& buffer, const char* key = "1") {
        // Google Test allows one capture of standard output at a time, so each must be ended
        // before the next begins. Calls to this helper therefore cannot be nested.
        testing::internal::CaptureStdout();
        conversion(path(), key, buffer.data());
        return testing::internal::GetCapturedStdout();
    }
    void convertKeys(const Buffer& buffer) { convert(CVelmorXML_ProFilesDataDeal_CustomEventKey, buffer); }
    void convertMacros(const Buffer& buffer) { convert(CVelmorXML_ProFilesDataDeal_MacrosDataInfo, buffer); }
    void convertColours(const Buffer& buffer) { convert(CVelmorXML_ProFilesDataDeal_CustomLightRGB, buffer); }
    void convertLights(const Buffer& buffer) { convert(CVelmorXML_ProFilesDataDeal_LightConfigInfo, buffer); }

    // The attributes of every item of a section of profile "1".
    std::vector<Pairs> items(const std::vector<std::string>& section) {
        std::vector<Pairs> list;
        TiXmlElement* parent = at(section);
        // A missing section gives an empty list, the same result as a section without items.
        for (TiXmlElement* item = parent == nullptr ? nullptr : parent->FirstChildElement(); item != nullptr;
             item = item->NextSiblingElement()) {
            list.push_back(attributes(item));
        }
        return list;
    }
    std::vector<Pairs> keyItems() { return items({"keyEvent"}); }
    std::vector<KeyOrMouseEventStu> macroEvents(const char* macro) {
        std::list<KeyOrMouseEventStu> events;
        CVelmorXML_ProFileMacroWithKeyInfoSelectAll(path(), "1", macro, "", events);
        return {events.begin(), events.end()};
    }
    // The indexes come in document order, which shows whether a macro kept its place or was
    // removed and appended.
    std::vector<std::string> macroIndexes() {
        std::vector<std::string> indexes;
        TiXmlElement* section = at({"bindMacro"});
        for (TiXmlElement* macro = section->FirstChildElement(); macro != nullptr;
             macro = macro->NextSiblingElement()) {
            indexes.push_back(macro->Attribute("index"));
        }
        return indexes;
    }
    std::vector<CustomLightItemStu> colourItems(const char* customIndex) {
        std::list<CustomLightItemStu> list;
        CVelmorXML_ProFileCustomLightInfoSelectAll(path(), "1", customIndex, list);
        return {list.begin(), list.end()};
    }
    // Pairs are compared in sequence, so an expected item also fixes the order of the attributes
    // in the file.
    static Pairs keyItem(const char* keyCode, const char* keyChar, const char* operateType, const char* repeatNum,
                         const char* mode, const char* value) {
        return {{"keyCode", keyCode},     {"keyChar", keyChar}, {"operateType", operateType},
                {"repeatNum", repeatNum}, {"mode", mode},       {"Value", value}};
    }
};

// ---- Key bindings --------------------------------------------------------------

TEST_F(OnboardTest, KeyEntryAtTheOriginBindsItsKeyOnceHoweverOftenConverted) {
    Buffer buffer;
    // The arguments are row, column, type and up to three data bytes. The origin holds Esc, code
    // 41, and type 0 with byte 4 gives it the value 4. The second conversion must replace that
    // item instead of adding one.
    buffer.key(0, 0, 0, 4);
    convertKeys(buffer);
    convertKeys(buffer);
    EXPECT_EQ(keyItems(), std::vector<Pairs>{keyItem("41", "Esc", "0", "1", "1", "4")});
}

TEST_F(OnboardTest, EachBindingTypeGivesItsOperateTypeAndValue) {
    struct Case {
        int t, a, b, c;
        const char* operateType;
        const char* value;
    };
    // For type 19, codes from 224 up become bits of the first number: 224 gives 1, 225 gives 2,
    // 230 gives 64 and 231 gives 128. So 224, 225, 6 becomes "3,6", since 1 + 2 = 3, and in 9,
    // 230, 7 the 9 is dropped, leaving "64,7". For type 18 a second byte of 255 selects the values
    // 3 and 4 instead of 0 and 1.
    const Case cases[] = {
        {0, 4, 0, 0, "0", "4"},        {1, 0, 0, 0, "0", "-10"},      {19, 224, 6, 0, "2", "1,6"},
        {19, 224, 225, 6, "2", "3,6"}, {19, 231, 5, 0, "2", "128,5"}, {19, 9, 230, 7, "2", "64,7"},
        {7, 16, 0, 0, "3", "0"},       {7, 48, 0, 0, "3", "8"},       {7, 32, 0, 0, "3", "12"},
        {7, 99, 0, 0, "3", "0"},       {18, 1, 255, 0, "4", "3"},     {18, 0, 255, 0, "4", "4"},
        {18, 2, 4, 0, "4", "1"},       {18, 0, 3, 0, "4", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.t << " bytes " << c.a << "," << c.b << "," << c.c);
        Buffer buffer;
        buffer.key(2, 1, c.t, c.a, c.b, c.c);  // Q, code 20
        convertKeys(buffer);
        // The file is kept between passes, so a single item also shows that each new binding of Q
        // replaced the one before, even when the operate type changed.
        EXPECT_EQ(keyItems(), std::vector<Pairs>{keyItem("20", "Q", c.operateType, "1", "1", c.value)});
    }
}

TEST_F(OnboardTest, NthMacroBindingTakesBlockNsHeaderAndThoseAfterTheTenthRunOnceInModeOne) {
    Buffer buffer;
    // Block i gets the header values 10 + i and 20 + i. The first is stored plus one as the mode,
    // the second unchanged as repeatNum: block 2 holds 12 and 22 and gives mode 13, repeatNum 22.
    for (int i = 0; i < 10; ++i) buffer.macroHeader(i, 10 + i, 20 + i);
    // Blocks are handed out by counting macro bindings, not by column: column 2 takes block 0,
    // column 4 takes block 2, and column 12 is the eleventh binding with number 10.
    for (int column = 2; column < 14; ++column) buffer.key(1, column, 16, 0);  // "2@" to "=+", then no key
    convertKeys(buffer);
    std::vector<Pairs> bound = keyItems();
    ASSERT_EQ(bound.size(), 11u) << "row 1, column 13 has no key";
    EXPECT_EQ(bound[2], keyItem("33", "4$", "1", "22", "13", "2"));
    EXPECT_EQ(bound[9], keyItem("45", "-_", "1", "29", "20", "9"));
    EXPECT_EQ(bound[10], keyItem("46", "=+", "1", "1", "1", "10")) << "no eleventh header";
}

TEST_F(OnboardTest, UnknownKeyCodeStopsTheTableAndKeepsWhatCameBefore) {
    KeyTables tables = builtInTables();
    // The matrix still holds code 30, so the cell has a key whose name cannot be found. That is a
    // different case from a cell without a key.
    tables.names.erase(30);  // "1!" at row 1, column 1
    tables.install();
    Buffer buffer;
    // Both tables have an entry before the unnamed key, one on it and one after it. Only the first
    // may be stored, as the entry at row 1, column 2 is no longer reached.
    buffer.key(0, 0, 0, 5).key(1, 1, 0, 6).key(1, 2, 0, 7);
    buffer.colour(0, 0, 0, 9, 9, 9).colour(0, 1, 1, 9, 9, 9).colour(0, 1, 2, 9, 9, 9);
    convertKeys(buffer);
    convertColours(buffer);
    EXPECT_EQ(keyItems(), std::vector<Pairs>{keyItem("41", "Esc", "0", "1", "1", "5")});
    std::vector<CustomLightItemStu> colours = colourItems("0");
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_STREQ(colours[0].keyCode, "41");
}

TEST_F(OnboardTest, EntriesThatBindNothingLeaveTheKeysOldBinding) {
    // This older binding of Esc has to survive, so a conversion that cleared the key before
    // decoding its entry would fail here.
    CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "1", "41", "Esc", "3", "1", "1", "7");
    Buffer buffer;
    // The last entry has type 0 and a first byte of 0, and counts as empty although its other two
    // bytes are 9.
    buffer.key(0, 0, 5, 4).key(0, 1, 0, 4).key(0, 2, 0, 0, 9, 9);  // unknown type; no key at (0, 1); empty
    convertKeys(buffer);
    EXPECT_EQ(keyItems(), std::vector<Pairs>{keyItem("41", "Esc", "3", "1", "1", "7")});
}

TEST_F(OnboardTest, ReplacedKeyMatrixMovesWhereBindingsAndColoursLand) {
    KeyTables tables = builtInTables();
    // Code 0 marks a cell without a key, so after this the matrix has just the two keys set below.
    // The names table keeps its built-in entries.
    tables.matrix.fill(0);
    tables.matrix[0] = 4;         // "A" at the origin
    tables.matrix[22 + 3] = -10;  // "Fn" at row 1, column 3
    tables.install();
    Buffer buffer;
    // The entry at row 2, column 2 now falls on a cell without a key and binds nothing. In the
    // second item the key code and the value are both -10: the first comes from the matrix, the
    // second from type 1.
    buffer.key(0, 0, 0, 5).key(1, 3, 1, 0).key(2, 2, 0, 6);
    buffer.colour(1, 1, 3, 1, 2, 3);
    convertKeys(buffer);
    convertColours(buffer);
    EXPECT_EQ(keyItems(),
              (std::vector<Pairs>{keyItem("4", "A", "0", "1", "1", "5"), keyItem("-10", "Fn", "0", "1", "1", "-10")}));
    std::vector<CustomLightItemStu> colours = colourItems("1");
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_STREQ(colours[0].keyCode, "-10");
    // indexX holds the row and indexY the column.
    EXPECT_EQ(colours[0].indexX, 1);
    EXPECT_EQ(colours[0].indexY, 3);
}

// ---- Macros ------------------------------------------------------------------

TEST_F(OnboardTest, MacroEventsTakeTheirKindCodeNameAndBigEndianDelay) {
    struct Case {
        int k, f;
        const char *type, *keyCode, *codeName, *operateExplain;
    };
    // In the flag byte f, a low half of 1 means mouse, and a high half other than 0 means down. So
    // 0x11 is mouse down, 0x01 mouse up, and 0x42 key down, because its low half is 2. Mouse codes
    // 1, 2 and 4 get their own code for down and up; others keep their number and take the key's
    // name, or "keyMouse" if there is none.
    const Case cases[] = {
        {1, 0x11, "mouse", "513", "Left Click Down", "down"},
        {1, 0x01, "mouse", "514", "Left Click Up", "up"},
        {2, 0x11, "mouse", "516", "Right Click Down", "down"},
        {2, 0x01, "mouse", "517", "Right Click Up", "up"},
        {4, 0x11, "mouse", "519", "Center Click Down", "down"},
        {4, 0x01, "mouse", "520", "Center Click Up", "up"},
        {41, 0x11, "mouse", "41", "Esc", "down"},
        {200, 0x01, "mouse", "200", "keyMouse", "up"},
        {4, 0x10, "key", "4", "A", "down"},
        {4, 0x00, "key", "4", "A", "up"},
        {200, 0x42, "key", "200", "keyMouse", "down"},
    };
    Buffer buffer;
    int n = 0;
    // The events go into entries 0, 2, 4 and so on, which shows that an empty entry is skipped and
    // does not end the block. The delay has its high byte first: 0x01 * 256 + 0x2C = 300.
    for (const Case& c : cases) buffer.macroEvent(0, 2 * n++, c.k, c.f, 0x01, 0x2C);  // empty entries between
    convertMacros(buffer);
    std::vector<KeyOrMouseEventStu> events = macroEvents("0");
    ASSERT_EQ(events.size(), std::size(cases));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(events[i].mark, "mark-0123456789");
        EXPECT_STREQ(events[i].delay, "300");
        EXPECT_STREQ(events[i].type, cases[i].type);
        EXPECT_STREQ(events[i].keyCode, cases[i].keyCode);
        EXPECT_STREQ(events[i].codeName, cases[i].codeName);
        EXPECT_STREQ(events[i].operateExplain, cases[i].operateExplain);
    }
    EXPECT_EQ(attributes(at({"bindMacro", "macro"})), (Pairs{{"index", "0"}, {"name", "Macro0"}}));
}

TEST_F(OnboardTest, StopMarkEndsTheMacrosAndBlocksWithoutEventsKeepTheirMacro) {
    // The list holds one zeroed event whose keyCode is set to "old", a text no conversion
    // produces, so the tests below can tell an old macro from a converted one.
    std::list<KeyOrMouseEventStu> old(1);
    std::strcpy(old.front().keyCode, "old");
    CVelmorXML_AddProFileBindMacroItem(path(), "1", old, "0", "Macro0");
    CVelmorXML_AddProFileBindMacroItem(path(), "1", old, "1", "Macro1");
    CVelmorXML_AddProFileBindMacroItem(path(), "1", old, "3", "Macro3");
    Buffer buffer;
    buffer.macroEvent(0, 0, 4, 0x10, 0, 5);
    buffer.macroEvent(2, 0, 5, 0x10, 0, 5);
    // The mark sits in block 3, so the event in block 4 must not be converted even though it is
    // valid in itself.
    buffer.macroEvent(3, 1, 6, 0x10, 0, 0xFF);  // low delay byte of the second entry: the stop mark
    buffer.macroEvent(4, 0, 7, 0x10, 0, 5);
    convertMacros(buffer);
    // Macros 1 and 3 keep their places. Macro 0 was removed and appended with its new events, and
    // macro 2 was then created after it.
    EXPECT_EQ(macroIndexes(), (std::vector<std::string>{"1", "3", "0", "2"}));
    EXPECT_STREQ(macroEvents("0").at(0).keyCode, "4") << "replaced, not duplicated";
    EXPECT_STREQ(macroEvents("1").at(0).keyCode, "old") << "block 1 has no events";
    EXPECT_STREQ(macroEvents("3").at(0).keyCode, "old") << "stopped at block 3";
    EXPECT_TRUE(macroEvents("4").empty());
}

// ---- Custom lights ---------------------------------------------------------------

TEST_F(OnboardTest, BlackEntriesAddNoColourAndANewCustomLightIsUnused) {
    Buffer buffer;
    // A black entry is skipped before its key matters, so the empty cell at (0, 1) does not end
    // the list and the colour at (0, 2) is still stored.
    buffer.colour(0, 0, 0, 1, 2, 3).colour(0, 0, 2, 0, 0, 7);  // (0, 1), a cell without key, stays black
    convertColours(buffer);
    EXPECT_EQ(attributes(at({"customLight", "customLed"})),
              (Pairs{{"index", "0"}, {"name", "Custom 0"}, {"isUsing", "UnUsing"}, {"usingFlagIndex", "-1"}}));
    std::vector<CustomLightItemStu> colours = colourItems("0");
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(attributes(at({"customLight", "customLed", "item"})), (Pairs{{"keyCode", "41"},
                                                                           {"codeName", "Esc"},
                                                                           {"indexX", "0"},
                                                                           {"indexY", "0"},
                                                                           {"colorR", "1"},
                                                                           {"colorG", "2"},
                                                                           {"colorB", "3"},
                                                                           {"transparentNum", "128"}}));
    EXPECT_STREQ(colours[1].keyCode, "58");
    // Positions are those of the matrix, not a running count: the second stored colour has column
    // 2.
    EXPECT_EQ(colours[1].indexY, 2);
    EXPECT_EQ(colours[1].colorB, 7);
    // Custom light 1 has no colours in the buffer, yet its node is created, just without items.
    EXPECT_TRUE(colourItems("1").empty());
    EXPECT_TRUE(CVelmorXML_IsExistenceSelectCustomLightNode(path(), "1", "1"));
}

TEST_F(OnboardTest, ColourOfACellWithoutKeyEndsTheList) {
    Buffer buffer;
    // The middle entry has a colour but no key. Unlike a black entry it stops this light's list,
    // so the entry at column 2 is lost and one item remains.
    buffer.colour(1, 0, 0, 1, 1, 1).colour(1, 0, 1, 1, 1, 1).colour(1, 0, 2, 1, 1, 1);
    convertColours(buffer);
    ASSERT_EQ(colourItems("1").size(), 1u);
}

TEST_F(OnboardTest, ExistingCustomLightKeepsItsNameAndMarksAndLosesItsOldColours) {
    // The node is made before the conversion with values that differ from the defaults "Custom 1",
    // "UnUsing" and -1, so resetting any of them would show.
    ASSERT_TRUE(CVelmorXML_AddProFileCustomLightNode(path(), "1", "1", "Mine", "Using", 0));
    CustomLightItemStu old{};
    std::strcpy(old.keyCode, "4");
    CVelmorXML_AddProFileCustomLightDataInfo(path(), "1", "1", old);
    Buffer buffer;
    buffer.colour(1, 0, 2, 5, 6, 7);
    convertColours(buffer);
    std::list<CustomLightNodeStu> nodes;
    CVelmorXML_SelectProFileCustomLightAllNodes(path(), "1", nodes);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_STREQ(nodes.front().name, "Mine");
    EXPECT_STREQ(nodes.front().isUsing, "Using");
    EXPECT_EQ(nodes.front().usingFlagIndex, 0);
    EXPECT_STREQ(nodes.back().index, "0") << "custom light 0 is created after the existing 1";
    // The old item for key 4 is gone although the buffer says nothing about that key: the list is
    // cleared first, not merged.
    std::vector<CustomLightItemStu> colours = colourItems("1");
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_STREQ(colours[0].keyCode, "58");
}

// ---- Light settings ------------------------------------------------------------

TEST_F(OnboardTest, LowestSetBitPlacesEachPagesRecord) {
    Buffer buffer;
    // The lowest set bit of the page's first word gives k, and on page 0 the mode in use is the
    // byte at 4 + 8 * k. For 0x4, k is 2 and the byte is number 20.
    buffer.pageWord(0, 0x4).pageByte(0, 4 + 8 * 2, 9);
    // On the later pages the record starts at 4 + 20 * k, here 4 + 40 = 44.
    buffer.pageWord(1, 0x00000004);  // k = 2: the record at offset 44
    // A record is two modes of nine bytes: brightness, speed, six colour bytes and a packed byte.
    // The packed byte's lowest bit is ledModeType and the bits above it are ledDirection: 0x0B is
    // 11, giving type 1 and direction 5, and 0x0E is 14, giving type 0 and direction 7.
    const int record[18] = {10, 11, 12, 13, 14, 15, 16, 17, 0x0B, 1, 2, 3, 4, 5, 6, 7, 8, 0x0E};
    for (int i = 0; i < 18; ++i) buffer.pageByte(1, 44 + i, record[i]);
    convertLights(buffer);
    EXPECT_EQ(CVelmorXML_SelectProFileMouseLightTypeUsingIndex(path(), "1", 0), 9);
    std::vector<Pairs> modes = items({"light0"});
    ASSERT_EQ(modes.size(), 2u) << "the other pages have no low bit set";
    EXPECT_EQ(modes[0], (Pairs{{"ledKeyboardOrSide", "0"},
                               {"ledType", "0"},
                               {"ledBrightness", "10"},
                               {"ledSpeed", "11"},
                               {"ledModeR", "12"},
                               {"ledModeG", "13"},
                               {"ledModeB", "14"},
                               {"ledBgR", "15"},
                               {"ledBgG", "16"},
                               {"ledBgB", "17"},
                               {"ledDirection", "5"},
                               {"ledModeType", "1"},
                               {"ledOpenOrClose", "0"},
                               {"ledUpdate", "0"}}));
    ColorInfoDataStu second{};
    ASSERT_TRUE(CVelmorXML_SelectProfileColorDataInfo(path(), "1", 0, 1, &second));
    EXPECT_EQ(second.ledBrightness, 1);
    EXPECT_EQ(second.ledDirection, 7);
    EXPECT_EQ(second.ledModeType, 0);
}

TEST_F(OnboardTest, PagesWhoseRecordLiesBeyondThePageAreSkipped) {
    Buffer buffer;
    // Page 0 still has a byte for k = 31, at 4 + 8 * 31 = 252, so its mode in use is read and not
    // skipped.
    buffer.pageWord(0, 0x80000000).pageByte(0, 252, 6);     // no low bit: k = 31
    buffer.pageWord(1, 1u << 24).modes(1, 24, {24}, {24});  // the record ends at byte 502
    // One step further the record would start at 504 and end at 522, so this page is left out. Bit
    // 24 above and bit 25 here mark the two sides of the limit.
    buffer.pageWord(2, 1u << 25);
    buffer.pageWord(3, 0);
    // These seven pages have k = 0 and records full of zeros, which still count as modes. With the
    // two from page 1 that makes 2 + 14 = 16 items.
    for (int p = 4; p <= 10; ++p) buffer.pageWord(p, 1);
    convertLights(buffer);
    EXPECT_EQ(CVelmorXML_SelectProFileMouseLightTypeUsingIndex(path(), "1", 0), 6);
    std::vector<Pairs> modes = items({"light0"});
    ASSERT_EQ(modes.size(), 16u) << "pages 2 and 3 give no modes";
    EXPECT_EQ(modes[0][2].second, "24");
    // Page p holds the types 2 * (p - 1) and the one after it, so page 4 starts at 6. Skipped
    // pages leave a gap in the types instead of moving later ones down.
    EXPECT_EQ(modes[2][1].second, "6") << "page 4 follows page 1";
}

TEST_F(OnboardTest, ExistingLightItemsAreOverwrittenNotDuplicated) {
    CVelmorXML_AddProFileLightInfoItem(path(), "1", 0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    // Page 2 holds the types 2 and 3, so this item of type 30 is not in the buffer and must stay.
    CVelmorXML_AddProFileLightInfoItem(path(), "1", 0, 30, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    Buffer buffer;
    buffer.pageWord(2, 1).modes(2, 0, {1, 2, 3, 4, 5, 6, 7, 8, 0}, {90, 2, 3, 4, 5, 6, 7, 8, 0});
    convertLights(buffer);
    convertLights(buffer);
    std::vector<Pairs> modes = items({"light0"});
    // Type 3 is overwritten in its old place, type 30 is untouched and type 2 is appended. The
    // second conversion finds both converted types and adds nothing.
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0][1].second, "3");
    EXPECT_EQ(modes[0][2].second, "90") << "type 3 is the second mode of page 2";
    EXPECT_EQ(modes[0][12].second, "0") << "ledOpenOrClose";
    EXPECT_EQ(modes[1][1].second, "30");
    EXPECT_EQ(modes[2][1].second, "2");
}

// ---- Diagnostics, saves and the item-by-item route ------------------------------

TEST_F(OnboardTest, DecodedBytesGoToStandardOutputRaw) {
    Buffer buffer;
    buffer.key(0, 0, 0, 4).key(0, 1, 7, 16);  // the second has no key in the matrix
    // The length 11 has to be given because the literal contains zero bytes; without it the string
    // would end at the first one. The 260 zero bytes added after it come from the empty entries
    // that follow.
    std::string keys = std::string(
                           "\0\4"
                           "\0\4\0\0"
                           "\7"
                           "\7\20\0\0",
                           11) +
                       std::string(2 * 130, '\0');
    EXPECT_EQ(convert(CVelmorXML_ProFilesDataDeal_CustomEventKey, buffer), keys);

    // The buffer is filled further from step to step. Each conversion reads its own area, so the
    // key entries set above do not appear in this output.
    buffer.macroEvent(0, 1, 4, 0x10, 0x01, 0x2C);
    EXPECT_EQ(convert(CVelmorXML_ProFilesDataDeal_MacrosDataInfo, buffer), "\x01\x2C");

    // The bytes of the cell that ends the list are still written out, hence six bytes for light 0.
    // Light 1 is black and writes three zeros for each cell.
    buffer.colour(0, 0, 0, 1, 2, 3).colour(0, 0, 1, 4, 5, 6);  // stops at (0, 1)
    EXPECT_EQ(convert(CVelmorXML_ProFilesDataDeal_CustomLightRGB, buffer),
              "\1\2\3\4\5\6" + std::string(3 * onboard::kCells, '\0'));

    buffer.pageWord(0, 1).pageByte(0, 4, 9);  // the mode in use is not written out
    buffer.pageWord(1, 1).modes(1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {11, 12, 13, 14, 15, 16, 17, 18, 19});
    // The escapes are octal: \10 and \11 are 8 and 9, and \13 to \23 are 11 to 19. Both modes are
    // written in full, with the packed byte as it stands in the buffer.
    EXPECT_EQ(convert(CVelmorXML_ProFilesDataDeal_LightConfigInfo, buffer),
              "\1\2\3\4\5\6\7\10\11\13\14\15\16\17\20\21\22\23");
}

TEST_F(OnboardTest, NothingIsWrittenWithoutFileProfileOrSection) {
    Buffer buffer = onboard::fullBuffer();
    const std::string before = read(path());
    const std::string missing = file("missing.xml");
    onboard::SaveCounter saves(directory());
    for (Conversion conversion :
         {CVelmorXML_ProFilesDataDeal_CustomEventKey, CVelmorXML_ProFilesDataDeal_MacrosDataInfo,
          CVelmorXML_ProFilesDataDeal_CustomLightRGB, CVelmorXML_ProFilesDataDeal_LightConfigInfo}) {
        // Index "9" names no profile, so the file can be loaded but has no place to write to.
        convert(conversion, buffer, "9");
        // The helper passes the fixture's own file, so the call with the missing file needs a
        // capture of its own.
        testing::internal::CaptureStdout();
        conversion(missing.c_str(), "1", buffer.data());
        testing::internal::GetCapturedStdout();
    }
    convert(CVelmorXML_ProFilesDataDeal_CustomLightRGB, buffer, "P1");  // custom lights take the index only
    EXPECT_EQ(saves.take(), 0);
    EXPECT_EQ(read(path()), before);
    // The missing file must not be created as a side effect either.
    EXPECT_NE(access(missing.c_str(), F_OK), 0);

    // Here the profile exists but is empty, which separates a missing section from the missing
    // profile above.
    write(path(), "<Parameters><config index=\"1\" /></Parameters>");
    convert(CVelmorXML_ProFilesDataDeal_CustomLightRGB, buffer);
    EXPECT_EQ(saves.take(), 0) << "no customLight section: the item exports would not write either";
}

// The same buffer through both routes on two copies of one file.
class OnboardRoutesTest : public OnboardTest {
protected:
    struct Result {
        std::string file, output;
        int saves;
    };
    // Gives the reference result. The route returns the bytes it expects the conversions to print,
    // and what is really printed during the run is captured and dropped.
    Result itemRoute(const Buffer& buffer, const KeyTables& tables, const std::string& start) {
        std::string copy = file("items.xml");
        write(copy, start);
        // The counter is made after the starting text is written, so that write is not part of the
        // count.
        onboard::SaveCounter saves(directory());
        testing::internal::CaptureStdout();
        // The tables are passed in here, whereas the conversions use the installed ones. Both must
        // be the same for the results to be comparable.
        std::string expected = onboard::route::all(copy.c_str(), "1", buffer.data(), tables);
        testing::internal::GetCapturedStdout();
        return {read(copy), expected, saves.take()};
    }
    Result conversions(const Buffer& buffer, const std::string& start) {
        std::string copy = file("conversions.xml");
        write(copy, start);
        onboard::SaveCounter saves(directory());
        testing::internal::CaptureStdout();
        onboard::convertAll(copy.c_str(), "1", buffer.data());
        std::string output = testing::internal::GetCapturedStdout();
        // A braced list is evaluated from left to right, so the file is read before the counter is
        // taken.
        return {read(copy), output, saves.take()};
    }
    // A profile with something in every section that the conversions touch.
    std::string startingFile() {
        // Esc is the first cell of the matrix and Q lies further on, so the file has an older
        // binding near the start and one deeper in the table.
        CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "1", "41", "Esc", "3", "1", "1", "7");
        CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "1", "20", "Q", "1", "1", "1", "3");
        CVelmorXML_AddProFileBindMacroItem(path(), "1", std::list<KeyOrMouseEventStu>(2), "3", "Old");
        CVelmorXML_AddProFileCustomLightNode(path(), "1", "1", "Mine", "Using", 1);
        CVelmorXML_AddProFileCustomLightDataInfo(path(), "1", "1", CustomLightItemStu{});
        CVelmorXML_AddProFileLightInfoItem(path(), "1", 0, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
        // Returned as text so that both routes, in each case, can start from an identical copy.
        return read(path());
    }
};

TEST_F(OnboardRoutesTest, BothRoutesWriteTheSameFileAndOutputAndTheConversionsSaveOnceEach) {
    KeyTables everyCell = onboard::everyCellAKey();
    KeyTables stopping = everyCell;
    // The cell keeps its code but loses its name, so keys and colours both stop at cell 70,
    // partway through the matrix.
    stopping.names.erase(everyCell.matrix[70]);
    Buffer early = onboard::fullBuffer();
    // This sets the low delay byte of the second entry in block 4 to the stop mark. Together with
    // the two skipped pages below, each kind of early end is met in one buffer.
    early.macroEvent(4, 1, 4, 0x10, 0, 0xFF);
    early.pageWord(5, 1u << 25).pageWord(6, 0);
    struct Case {
        const char* name;
        Buffer buffer;
        KeyTables tables;
        int saves;
    };
    // Four saves means one for each conversion. With the empty buffer, keys and macros have
    // nothing to store and do not save.
    const Case cases[] = {
        {"full, a key in every cell", onboard::fullBuffer(), everyCell, 4},
        {"full, built-in tables", onboard::fullBuffer(), builtInTables(), 4},
        {"empty", Buffer(), builtInTables(), 2},  // clearing custom lights, page 0's mode in use
        {"stopping early", early, stopping, 4},
    };
    const std::string start = startingFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before both runs, since tables from the previous case would otherwise still be
        // in use.
        c.tables.install();
        Result items = itemRoute(c.buffer, c.tables, start);
        Result converted = conversions(c.buffer, start);
        // Without this check, two routes that both did nothing would count as equal.
        EXPECT_NE(items.file, start);
        EXPECT_EQ(converted.file, items.file);
        EXPECT_EQ(converted.output, items.output);
        EXPECT_EQ(converted.saves, c.saves);
        // The item route may save more often, since it stores item by item, but not less often
        // than the conversions.
        EXPECT_GE(items.saves, c.saves);
    }
}

}  // namespace
