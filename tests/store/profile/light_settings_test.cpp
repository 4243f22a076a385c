/*
 * Checks how the light settings of profile "1" are kept in XML: items in the sections light0 to
 * light2, and status attributes on the sections themselves. After the fixture has made the
 * profile, a test adds items through the store functions or replaces the file with its own XML.
 * Results are read back through the select functions, the raw elements or the whole file text, so
 * attribute order, duplicates and missing values are checked too.
 */
#include <cstring>

#include "store/store_fixture.h"

namespace {

class LightSettingsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        makeProfiles({"1"}, 1);
    }
    // The eleven values after the brightness are 2 to 12, no two alike, so a value stored under
    // the wrong attribute shows as a wrong number.
    void add(int group, int ledType, int brightness) {
        CVelmorXML_AddProFileLightInfoItem(path(), "1", group, ledType, brightness, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    }
    ColorInfoDataStu select(int group, int ledType, bool* found = nullptr) {
        ColorInfoDataStu config;
        // With each byte at 0x7F, an int field that the call leaves alone reads 0x7F7F7F7F, which
        // tells it apart from a field set to 0.
        std::memset(&config, 0x7F, sizeof config);
        bool result = CVelmorXML_SelectProfileColorDataInfo(path(), "1", group, ledType, &config);
        if (found != nullptr) *found = result;
        return config;
    }
};

TEST_F(LightSettingsTest, ItemHasTheFourteenValuesInOrderWithTheGroupAsFirst) {
    add(2, 5, 1);
    TiXmlElement* item = at({"light2", "item"});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(attributes(item), (std::vector<std::pair<std::string, std::string>>{{"ledKeyboardOrSide", "2"},
                                                                                  {"ledType", "5"},
                                                                                  {"ledBrightness", "1"},
                                                                                  {"ledSpeed", "2"},
                                                                                  {"ledModeR", "3"},
                                                                                  {"ledModeG", "4"},
                                                                                  {"ledModeB", "5"},
                                                                                  {"ledBgR", "6"},
                                                                                  {"ledBgG", "7"},
                                                                                  {"ledBgB", "8"},
                                                                                  {"ledDirection", "9"},
                                                                                  {"ledModeType", "10"},
                                                                                  {"ledOpenOrClose", "11"},
                                                                                  {"ledUpdate", "12"}}));
    bool found = false;
    ColorInfoDataStu config = select(2, 5, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(config.ledKeyboardOrSide, 2);
    EXPECT_EQ(config.ledBrightness, 1);
    EXPECT_EQ(config.ledUpdate, 12);
}

TEST_F(LightSettingsTest, DuplicateTypesStayAndModifyChangesOnlyTheFirst) {
    add(0, 3, 10);
    add(0, 3, 20);
    // Group 0 and type 3 pick the item; the next 0, 4 and 99 are its new group, type and
    // brightness. Both items match, but the one with 10 becomes type 4 with 99, while the one with
    // 20 stays type 3.
    CVelmorXML_ModifyProFileLightInfoItem(path(), "1", 0, 3, 0, 4, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(select(0, 4).ledBrightness, 99) << "moved to type 4";
    EXPECT_EQ(select(0, 3).ledBrightness, 20);
    TiXmlElement* first = at({"light0", "item"});
    EXPECT_STREQ(first->Attribute("ledType"), "4") << "changed in place";
}

TEST_F(LightSettingsTest, ModifyKeepsAttributePlacesAndAppendsMissingOnes) {
    // The item starts with two of the fourteen light attributes and a foreign one. Those two are
    // overwritten where they stand, extra is kept, and the other twelve are appended, which makes
    // fifteen names.
    write(path(),
          "<Parameters><config index=\"1\"><light0><item extra=\"x\" ledType=\"3\" ledSpeed=\"1\"/>"
          "</light0></config></Parameters>");
    CVelmorXML_ModifyProFileLightInfoItem(path(), "1", 0, 3, 0, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    std::vector<std::string> names;
    for (const auto& [name, value] : attributes(at({"light0", "item"}))) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"extra", "ledType", "ledSpeed", "ledKeyboardOrSide", "ledBrightness",
                                               "ledModeR", "ledModeG", "ledModeB", "ledBgR", "ledBgG", "ledBgB",
                                               "ledDirection", "ledModeType", "ledOpenOrClose", "ledUpdate"}));
    EXPECT_STREQ(at({"light0", "item"})->Attribute("ledSpeed"), "2");
}

TEST_F(LightSettingsTest, StatusReadersLookAtTheFirstSectionOnly) {
    // The second light0 holds 7 throughout, so a reader that went on past the first section would
    // return 7. The first lacks two of the attributes, and their readers fall back to 0 and 1.
    write(path(),
          "<Parameters><config index=\"1\"><light0 SynchronizeStatus=\"4\"/>"
          "<light0 SynchronizeStatus=\"7\" ledOpenOrClose=\"7\" usingIndex=\"7\"/></config></Parameters>");
    EXPECT_EQ(CVelmorXML_SelectProFileLightSynchronizeStatus(path(), "1"), 4);
    EXPECT_EQ(CVelmorXML_SelectProFileLightTypeRuningStatus(path(), "1"), 0);
    EXPECT_EQ(CVelmorXML_SelectProFileMouseLightTypeUsingIndex(path(), "1", 0), 1);
}

TEST_F(LightSettingsTest, ItemsAreFoundByTheNumericValueOfLedType) {
    write(path(),
          "<Parameters><config index=\"1\"><light0>"
          "<item ledType=\"03\" ledBrightness=\"7\" extra=\"x\" />"
          "<item ledType=\"9\" />"
          "<item />"
          "</light0></config></Parameters>");
    EXPECT_TRUE(CVelmorXML_IsProFileAlreadyHaveLightInfo(path(), "1", 0, 3));
    // The text "03" matches type 3 because the comparison is by number, not by string.
    ColorInfoDataStu config = select(0, 3);
    EXPECT_EQ(config.ledType, 3);
    EXPECT_EQ(config.ledBrightness, 7);
    EXPECT_EQ(config.ledSpeed, 0x7F7F7F7F) << "missing attribute keeps the field";
    // A missing ledType must not count as 0, or this call would find the third item.
    EXPECT_FALSE(CVelmorXML_IsProFileAlreadyHaveLightInfo(path(), "1", 0, 0)) << "an item without ledType";
    EXPECT_FALSE(CVelmorXML_IsProFileAlreadyHaveLightInfo(path(), "1", 1, 3)) << "no light1";
}

TEST_F(LightSettingsTest, SelectWithoutAMatchLeavesTheRecord) {
    add(0, 3, 10);
    // Group 0 has an item, but of type 3, not 8; groups 3 and -1 have no section. Both kinds of
    // miss must return false and leave the filled bytes as they were.
    for (int group : {0, 3, -1}) {
        bool found = true;
        ColorInfoDataStu config = select(group, 8, &found);
        EXPECT_FALSE(found);
        EXPECT_EQ(config.ledType, 0x7F7F7F7F);
    }
}

TEST_F(LightSettingsTest, GroupOutsideZeroToTwoFindsNothingButRewritesTheFile) {
    // The XML is written on one line so that a rewrite can be seen: the file comes back indented,
    // with no item or usingIndex added.
    write(path(), "<Parameters><config index=\"1\"><light0/></config></Parameters>");
    add(3, 1, 1);
    CVelmorXML_ModifyProFileMouseLightUsingIndex(path(), "1", 7, 4);
    EXPECT_EQ(read(path()),
              "<Parameters>\n    <config index=\"1\">\n        <light0 />\n    </config>\n</Parameters>\n");
    EXPECT_EQ(CVelmorXML_SelectProFileMouseLightTypeUsingIndex(path(), "1", 3), 1);
}

TEST_F(LightSettingsTest, StatusWritersSetEverySectionOfThatName) {
    write(path(), "<Parameters><config index=\"1\"><light0/><light1 linkStatus=\"0\"/><light0/></config></Parameters>");
    // The first two writers work on light0 and reach both of its sections; the third takes a
    // group, here 1, and so changes light1.
    CVelmorXML_ModifyProFileLightSynchronizeStatus(path(), "1", 1);
    CVelmorXML_ModifyProFileLightTypeRuningStatus(path(), "1", 5);
    CVelmorXML_ModifyProFileMouseLightUsingIndex(path(), "1", 1, 6);
    EXPECT_EQ(read(path()),
              "<Parameters>\n    <config index=\"1\">\n"
              "        <light0 SynchronizeStatus=\"1\" ledOpenOrClose=\"5\" />\n"
              "        <light1 linkStatus=\"0\" usingIndex=\"6\" />\n"
              "        <light0 SynchronizeStatus=\"1\" ledOpenOrClose=\"5\" />\n"
              "    </config>\n</Parameters>\n");
    EXPECT_EQ(CVelmorXML_SelectProFileLightSynchronizeStatus(path(), "1"), 1);
    EXPECT_EQ(CVelmorXML_SelectProFileLightTypeRuningStatus(path(), "1"), 5);
    EXPECT_EQ(CVelmorXML_SelectProFileMouseLightTypeUsingIndex(path(), "1", 1), 6);
}

TEST_F(LightSettingsTest, StatusReadersHaveTheirOwnNotFoundValues) {
    // The 2 differs from the fallback value 1, so it must have been read from the file.
    EXPECT_EQ(CVelmorXML_SelectProFileMouseLightTypeUsingIndex(path(), "1", 1), 2) << "template";
    write(path(), "<Parameters><config index=\"1\"><light1 linkStatus=\"0\"/></config></Parameters>");
    EXPECT_EQ(CVelmorXML_SelectProFileMouseLightTypeUsingIndex(path(), "1", 1), 1);
    EXPECT_EQ(CVelmorXML_SelectProFileMouseLightTypeUsingIndex(path(), "1", 0), 1);
    EXPECT_EQ(CVelmorXML_SelectProFileLightTypeRuningStatus(path(), "1"), 0);
    EXPECT_EQ(CVelmorXML_SelectProFileLightSynchronizeStatus(path(), "1"), 0);
    EXPECT_EQ(CVelmorXML_SelectProFileMouseLightTypeUsingIndex(path(), "2", 1), 1) << "no profile";
    EXPECT_EQ(CVelmorXML_SelectProFileLightTypeRuningStatus(path(), "2"), 0) << "no profile";
}

}  // namespace
