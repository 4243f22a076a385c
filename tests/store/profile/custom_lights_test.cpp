/*
 * Checks how custom lights are stored inside a profile and read back. The functions under test
 * work on the profile file on disk, and the tests look at the result either through the library's
 * readers or directly in the XML. A light is a customLed element in the profile's customLight
 * section and its items are child elements, so a light has to be added before its items. Where the
 * library would not write a certain layout itself, such as attributes in another order, the test
 * writes the XML by hand first.
 */
#include <cstring>

#include "store/store_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class CustomLightsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        makeProfiles({"1"});
    }
    // Builds an item in which only the key code and red vary. The other numbers are fixed and
    // differ from one another, so item("41", 3) holds 1, 2, 3, 4, 5 and 128 in field order and two
    // swapped attributes would show. The copies are unbounded, so keyCode must fit its field.
    static CustomLightItemStu item(const char* keyCode, int red) {
        CustomLightItemStu i{};
        std::strcpy(i.keyCode, keyCode);
        std::strcpy(i.codeName, "Esc");
        i.indexX = 1;
        i.indexY = 2;
        i.colorR = red;
        i.colorG = 4;
        i.colorB = 5;
        i.transparentNum = 128;
        return i;
    }
    // Reads the items of a light in profile "1" into a new list. The reader appends, so starting
    // empty makes the size equal to the number of items found.
    std::list<CustomLightItemStu> items(const char* customIndex) {
        std::list<CustomLightItemStu> list;
        CVelmorXML_ProFileCustomLightInfoSelectAll(path(), "1", customIndex, list);
        return list;
    }
};

TEST_F(CustomLightsTest, NodeAndItemsCarryTheirAttributesInOrder) {
    EXPECT_TRUE(CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "Custom 0", "UnUsing", -1));
    CVelmorXML_AddProFileCustomLightDataInfo(path(), "1", "0", item("41", 3));
    // The element is fetched only after both writes, because it shows the file as it stands at
    // that moment.
    TiXmlElement* node = at({"customLight", "customLed"});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(attributes(node),
              (Pairs{{"index", "0"}, {"name", "Custom 0"}, {"isUsing", "UnUsing"}, {"usingFlagIndex", "-1"}}));
    EXPECT_EQ(attributes(node->FirstChildElement()), (Pairs{{"keyCode", "41"},
                                                            {"codeName", "Esc"},
                                                            {"indexX", "1"},
                                                            {"indexY", "2"},
                                                            {"colorR", "3"},
                                                            {"colorG", "4"},
                                                            {"colorB", "5"},
                                                            {"transparentNum", "128"}}));
    std::list<CustomLightItemStu> read = items("0");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_STREQ(read.front().keyCode, "41");
    EXPECT_EQ(read.front().colorR, 3);
    EXPECT_EQ(read.front().transparentNum, 128);
}

// The fixture names profile "1" as "P1". The general profile lookup accepts that name, but the
// custom light functions compare the index alone, for the profile and for the light.
TEST_F(CustomLightsTest, ProfileIsFoundByIndexOnly) {
    EXPECT_FALSE(CVelmorXML_AddProFileCustomLightNode(path(), "P1", "0", "n", "UnUsing", -1)) << "name is no index";
    EXPECT_TRUE(CVelmorXML_IsExistenceSelectProfileNode(path(), "P1"));
    EXPECT_TRUE(CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "n", "UnUsing", -1));
    EXPECT_FALSE(CVelmorXML_IsExistenceSelectCustomLightNode(path(), "P1", "0"));
    EXPECT_TRUE(CVelmorXML_IsExistenceSelectCustomLightNode(path(), "1", "0"));
    EXPECT_FALSE(CVelmorXML_IsExistenceSelectCustomLightNode(path(), "1", "n"));
}

// Adding does not look for an existing index, so two lights can share "1". Later calls stop at the
// first match in file order, which makes the second light unreachable by index until the first is
// deleted.
TEST_F(CustomLightsTest, DuplicateIndexesAreKeptAndEveryOperationActsOnTheFirst) {
    CVelmorXML_AddProFileCustomLightNode(path(), "1", "1", "first", "UnUsing", -1);
    CVelmorXML_AddProFileCustomLightNode(path(), "1", "1", "second", "UnUsing", -1);
    CVelmorXML_AddProFileCustomLightDataInfo(path(), "1", "1", item("41", 3));
    EXPECT_TRUE(CVelmorXML_ModifyProFileCustomLightNodeName(path(), "1", "1", "renamed"));
    EXPECT_TRUE(CVelmorXML_ModifyProFileCustomLightNodeUsingStatus(path(), "1", "1", "Using", 0));
    std::list<CustomLightNodeStu> nodes;
    CVelmorXML_SelectProFileCustomLightAllNodes(path(), "1", nodes);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_STREQ(nodes.front().name, "renamed");
    EXPECT_STREQ(nodes.front().isUsing, "Using");
    EXPECT_EQ(nodes.front().usingFlagIndex, 0);
    // The second light keeps its name and its -1, so neither change went on past the first match.
    EXPECT_STREQ(nodes.back().name, "second");
    EXPECT_EQ(nodes.back().usingFlagIndex, -1);
    EXPECT_EQ(items("1").size(), 1u);
    // Deleting takes the first light together with its item. The index still exists afterwards,
    // because the second light now answers to it.
    EXPECT_TRUE(CVelmorXML_DeleteProFileCustomLightNode(path(), "1", "1"));
    EXPECT_TRUE(items("1").empty()) << "the second one, without items, is left";
    EXPECT_TRUE(CVelmorXML_IsExistenceSelectCustomLightNode(path(), "1", "1"));
}

// Clearing empties a light without removing it: the name, the using text and the slot number
// survive and only the children go.
TEST_F(CustomLightsTest, ClearKeepsTheAttributesAndRemovesTheItems) {
    CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "n", "UnUsing", 1);
    CVelmorXML_AddProFileCustomLightDataInfo(path(), "1", "0", item("41", 3));
    CVelmorXML_AddProFileCustomLightDataInfo(path(), "1", "0", item("42", 3));
    EXPECT_TRUE(CVelmorXML_ClearProFileCustomLightNode(path(), "1", "0"));
    TiXmlElement* node = at({"customLight", "customLed"});
    EXPECT_EQ(attributes(node),
              (Pairs{{"index", "0"}, {"name", "n"}, {"isUsing", "UnUsing"}, {"usingFlagIndex", "1"}}));
    // FirstChild also sees text and comments, so this is stricter than asking for a child element.
    EXPECT_EQ(node->FirstChild(), nullptr);
}

TEST_F(CustomLightsTest, NotFoundWritesNothingAndReturnsFalse) {
    CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "n", "UnUsing", -1);
    const std::string before = read(path());
    EXPECT_FALSE(CVelmorXML_ClearProFileCustomLightNode(path(), "1", "5"));
    EXPECT_FALSE(CVelmorXML_DeleteProFileCustomLightNode(path(), "1", "5"));
    // Here the profile is missing rather than the light, and the outcome is the same.
    EXPECT_FALSE(CVelmorXML_ModifyProFileCustomLightNodeName(path(), "2", "0", "x"));
    EXPECT_FALSE(CVelmorXML_ModifyProFileCustomLightNodeUsingStatus(path(), "1", "5", "Using", 0));
    // The result of this call is not looked at, so the file comparison below is what shows that
    // the item was dropped.
    CVelmorXML_AddProFileCustomLightDataInfo(path(), "1", "5", item("41", 3));
    EXPECT_EQ(read(path()), before);
    EXPECT_EQ(CVelmorXML_FindCustomIndex(path(), "2"), -1);

    // This text is not in the library's print: a rewrite would add line breaks and a space before
    // "/>". An unchanged file therefore means that nothing was saved, not just that the content
    // stayed equal.
    write(path(), "<Parameters><config index=\"1\"/></Parameters>");
    EXPECT_FALSE(CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "n", "UnUsing", -1)) << "no section";
    EXPECT_EQ(read(path()), "<Parameters><config index=\"1\"/></Parameters>");
}

// A light counts as in use when its usingFlagIndex is 0 or 1. In the first case "4" has -1 and is
// passed over, and "7" with 1 wins over "2" with 0 because it comes earlier. In the second case a
// flag of 2 does not count, so the answer is -1, as for a profile without lights.
TEST_F(CustomLightsTest, FindCustomIndexReturnsTheIndexOfTheFirstInUse) {
    struct Case {
        std::vector<std::pair<const char*, int>> lights;  // index, usingFlagIndex
        int expected;
    };
    for (const Case& c : {Case{{{"4", -1}, {"7", 1}, {"2", 0}}, 7}, Case{{{"4", -1}, {"5", 2}}, -1},
                          Case{{{"3", 0}}, 3}, Case{{}, -1}}) {
        SCOPED_TRACE(c.expected);
        // Starts a new file for each case. Lights left from the first case would make the later
        // ones return 7 as well.
        makeProfiles({"1"});
        for (const auto& [index, flag] : c.lights) {
            CVelmorXML_AddProFileCustomLightNode(path(), "1", index, "n", "UnUsing", flag);
        }
        EXPECT_EQ(CVelmorXML_FindCustomIndex(path(), "1"), c.expected);
    }
}

TEST_F(CustomLightsTest, FindCustomIndexWalksAttributesInStoredOrder) {
    // The in-use mark comes before this light's index, so the index remembered
    // from the light before it is returned.
    write(path(),
          "<Parameters><config index=\"1\"><customLight>"
          "<customLed index=\"8\" usingFlagIndex=\"-1\"/>"
          "<customLed usingFlagIndex=\"1\" index=\"9\"/>"
          "</customLight></config></Parameters>");
    // Had the second light stored its index first, 9 would have been remembered before the mark
    // was met. Files written by the library put index before usingFlagIndex, so there the two
    // belong to the same light.
    EXPECT_EQ(CVelmorXML_FindCustomIndex(path(), "1"), 8);
}

TEST_F(CustomLightsTest, UsingSlotSelectsTheItemsOfTheLightInThatSlot) {
    CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "a", "UnUsing", 0);
    CVelmorXML_AddProFileCustomLightNode(path(), "1", "1", "b", "Using", 1);
    CVelmorXML_AddProFileCustomLightDataInfo(path(), "1", "0", item("41", 10));
    CVelmorXML_AddProFileCustomLightDataInfo(path(), "1", "1", item("42", 20));
    // One blank entry stands in for what a caller may already hold, so the expected size is 1 + 1
    // = 2.
    std::list<CustomLightItemStu> list(1);
    CVelmorXML_ProFileCustomLightInfoSelectAll_Using(path(), "1", "1", list);
    ASSERT_EQ(list.size(), 2u) << "appended, not replaced";
    // Red 20 belongs to light "b" in slot 1; light "a" in slot 0 would have given 10.
    EXPECT_EQ(list.back().colorR, 20);
}

// The key is compared with index only. The first light has the name "1" but the index "a", so it
// is passed over, and both items come from the second light. An item without a keyCode still
// yields a record.
TEST_F(CustomLightsTest, CustomLightFileListsTheItemsOfTheLightWithTheKey) {
    write(path(),
          "<CustomLights><light index=\"a\" name=\"1\"><item keyCode=\"1\"/></light>"
          "<light index=\"1\"><item keyCode=\"41\" colorR=\"9\"/><item codeName=\"only\"/></light></CustomLights>");
    std::list<CustomLightItemStu> list;
    CVelmorXML_XmlCustomLightInfoSelectAll(path(), "1", list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list.front().keyCode, "41");
    EXPECT_EQ(list.front().colorR, 9);
    EXPECT_STREQ(list.back().keyCode, "") << "missing attributes read as empty and 0";
    EXPECT_EQ(list.back().colorR, 0);
}

// The record's arrays hold one character less than their size, as the last byte is the terminator:
// 200 characters become 15 for index and isUsing and 63 for name. The number next to them is still
// read correctly.
TEST_F(CustomLightsTest, LongValuesAreCutToTheRecordsWidths) {
    std::string longText(200, 'z');
    CVelmorXML_AddProFileCustomLightNode(path(), "1", longText.c_str(), longText.c_str(), longText.c_str(), 0);
    std::list<CustomLightNodeStu> nodes;
    CVelmorXML_SelectProFileCustomLightAllNodes(path(), "1", nodes);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(std::string(nodes.front().index), std::string(15, 'z'));
    EXPECT_EQ(std::string(nodes.front().name), std::string(63, 'z'));
    EXPECT_EQ(std::string(nodes.front().isUsing), std::string(15, 'z'));
    EXPECT_EQ(nodes.front().usingFlagIndex, 0);
}

}  // namespace
