/*
 * Checks the expandLight section and the sleep times of a profile, from the values a new profile
 * starts with to what happens when parts are missing. Setting a value replaces its element, which
 * then stands last among its siblings, so several tests check the order of elements as well as the
 * numbers. States the library does not produce by itself are made by cutting elements out of the
 * file with TinyXML. Records are filled with marker values before a read that should find nothing,
 * so that an unwanted write shows.
 */
#include <cstdio>
#include <cstring>

#include "store/store_fixture.h"

namespace {

class ExpandAndSleepTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        makeProfiles({"1"});
    }
    // Removes a whole section from the first profile, or just one child of that section when child
    // is given. It edits the file directly through TinyXML, without the functions under test. Both
    // names must exist, since the lookups are not checked for null.
    void removeSection(const char* name, const char* child = nullptr) {
        TiXmlDocument document(path());
        document.LoadFile();
        TiXmlElement* profile = document.RootElement()->FirstChildElement();
        TiXmlElement* section = profile->FirstChildElement(name);
        if (child != nullptr) {
            // RemoveChild also deletes the node, so the pointer must not be used afterwards.
            section->RemoveChild(section->FirstChildElement(child));
        } else {
            profile->RemoveChild(section);
        }
        // Binary, as the library writes: LF line ends on every platform.
        std::FILE* file = std::fopen(path(), "wb");
        document.SaveFile(file);
        // Closing flushes the text to disk, which must happen before the library opens the same
        // path.
        std::fclose(file);
    }
};

TEST_F(ExpandAndSleepTest, CreateLeavesAnExistingSectionAndRestoresTheDefaults) {
    const std::string fresh = read(path());
    // An existing section counts as success, yet the file must stay the same byte for byte.
    EXPECT_TRUE(CVelmorXML_ExpandLight_CreateDataInfoNode(path(), "1"));
    EXPECT_EQ(read(path()), fresh);

    // Makes the file differ from the fresh one before the section is restored, so that putting
    // back a whole standard profile would not go unnoticed.
    CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "1", "4", "A", "0", "1", "1", "5");
    removeSection("expandLight");
    EXPECT_FALSE(CVelmorXML_ExpandLight_HardwareSensingAbout_IsExistenceNode(path(), "1"));
    EXPECT_TRUE(CVelmorXML_ExpandLight_CreateDataInfoNode(path(), "1"));
    EXPECT_EQ(childNames(at({})).back(), "expandLight");
    const std::string restored = read(path());
    // Both texts run from the section's opening tag to the end of the file, closing tags included.
    // They can only be equal if nothing follows the section inside the profile. The key binding
    // added above lies before that point and does not disturb the comparison.
    EXPECT_EQ(restored.substr(restored.find("<expandLight>")), fresh.substr(fresh.find("<expandLight>")))
        << "the template's text, again last in the profile";
    EXPECT_FALSE(CVelmorXML_ExpandLight_CreateDataInfoNode(path(), "2"));
}

TEST_F(ExpandAndSleepTest, TemplateValuesReadBack) {
    // Starts from 9 so that the zeros read below must have come from the file.
    DesktopAreaInfoStu area{9, 9, 9, 9};
    HardwareSensingInfoStu sensing{};
    ASSERT_TRUE(CVelmorXML_ExpandLight_SelectProfileDesktopAreaColorCollectDataInfo(path(), "1", &area));
    ASSERT_TRUE(CVelmorXML_ExpandLight_SelectProfileHardwareSensingInfoDataInfo(path(), "1", &sensing));
    EXPECT_EQ(area.AreaInfoPosX, 0);
    EXPECT_EQ(area.AreaInfoSizeH, 0);
    EXPECT_EQ(sensing.ModelTypeNum, 1);
    EXPECT_EQ(sensing.NormalRangeEnd, 50);
    EXPECT_EQ(sensing.NormalColorG, 255);
    EXPECT_EQ(sensing.OrangeRangeStart, 51);
    EXPECT_EQ(sensing.OrangeColorG, 255);
    EXPECT_EQ(sensing.RedRangeEnd, 100);
    EXPECT_EQ(sensing.RedColorR, 255);
    EXPECT_EQ(sensing.RedColorB, 0);
}

// Replacing the area puts it behind HardwareSensingInfo; replacing the sensing values then turns
// the order round again.
TEST_F(ExpandAndSleepTest, ReplacedElementsMoveToTheEndAndReadBack) {
    EXPECT_TRUE(CVelmorXML_ExpandLight_AddProfileDesktopAreaColorCollectDataInfo(path(), "1", 10, -20, 30, 40));
    EXPECT_EQ(childNames(at({"expandLight"})), (std::vector<std::string>{"HardwareSensingInfo", "DesktopAreaInfo"}));
    // The first number is the model type, and the last, 16, must come back as RedColorB. No other
    // argument is 16, so a shifted value would show.
    EXPECT_TRUE(CVelmorXML_ExpandLight_AddProfileHardwareSensingInfoDataInfo(path(), "1", 2, 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                                                             10, 11, 12, 13, 14, 16));
    DesktopAreaInfoStu area{};
    HardwareSensingInfoStu sensing{};
    ASSERT_TRUE(CVelmorXML_ExpandLight_SelectProfileDesktopAreaColorCollectDataInfo(path(), "1", &area));
    ASSERT_TRUE(CVelmorXML_ExpandLight_SelectProfileHardwareSensingInfoDataInfo(path(), "1", &sensing));
    // A negative position is kept as given.
    EXPECT_EQ(area.AreaInfoPosY, -20);
    EXPECT_EQ(area.AreaInfoSizeH, 40);
    EXPECT_EQ(sensing.ModelTypeNum, 2);
    EXPECT_EQ(sensing.RedColorB, 16);
    EXPECT_EQ(attributes(at({"expandLight", "DesktopAreaInfo"})).front().first, "AreaInfoPosX");
}

// The section is there but its element is not. The call reports failure and adds nothing, yet it
// still saves the document.
TEST_F(ExpandAndSleepTest, MissingElementIsNotCreatedButTheFileIsRewritten) {
    removeSection("expandLight", "HardwareSensingInfo");
    const std::string standard = read(path());
    // The two extra line ends are lost when the file is loaded and saved, which is how the rewrite
    // becomes visible.
    write(path(), standard + "\n\n");
    EXPECT_FALSE(CVelmorXML_ExpandLight_AddProfileHardwareSensingInfoDataInfo(path(), "1", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                              0, 0, 0, 0, 0, 0));
    EXPECT_EQ(read(path()), standard) << "rewritten in standard print";
    EXPECT_FALSE(CVelmorXML_ExpandLight_HardwareSensingAbout_IsExistenceNode(path(), "1"));
    EXPECT_TRUE(CVelmorXML_ExpandLight_DesktopAreaColorCollectAbout_IsExistenceNode(path(), "1"));
    HardwareSensingInfoStu sensing{};
    // 77 is a marker: a failed read must leave the caller's record as it was.
    sensing.RedColorB = 77;
    EXPECT_FALSE(CVelmorXML_ExpandLight_SelectProfileHardwareSensingInfoDataInfo(path(), "1", &sensing));
    EXPECT_EQ(sensing.RedColorB, 77);
}

TEST_F(ExpandAndSleepTest, SleepTimesReadTheTemplateAndChangePlacesWithSetting) {
    SleepTimeInfoStu times{};
    CVelmorXML_GetProFileIntoSleepTimeInfo(path(), "1", &times);
    EXPECT_EQ(times.lightSleepTime, 600);
    EXPECT_EQ(times.keyboardSleepTime, 30);

    // Writing the switches moves Setting behind SleepTime, and setting the sleep times then moves
    // SleepTime behind Setting. The order checked below comes from these two calls in this order.
    CVelmorXML_AddProFileFunctionInfo(path(), "1", "1", "1", "1", "1");
    // A negative number and the largest 32-bit int both survive the way through text, so no limits
    // are applied on writing or reading.
    CVelmorXML_SetProFileIntoSleepTimeInfo(path(), "1", -5, 2147483647);
    EXPECT_EQ(childNames(at({"function"})), (std::vector<std::string>{"Setting", "SleepTime"}));
    CVelmorXML_GetProFileIntoSleepTimeInfo(path(), "1", &times);
    EXPECT_EQ(times.lightSleepTime, -5);
    EXPECT_EQ(times.keyboardSleepTime, 2147483647);
}

TEST_F(ExpandAndSleepTest, SleepTimeIsNotAddedWhereItIsMissing) {
    removeSection("function", "SleepTime");
    CVelmorXML_SetProFileIntoSleepTimeInfo(path(), "1", 1, 2);
    EXPECT_EQ(childNames(at({"function"})), (std::vector<std::string>{"Setting"}));
    SleepTimeInfoStu times{7, 8};
    CVelmorXML_GetProFileIntoSleepTimeInfo(path(), "1", &times);
    // First the element is missing, now the profile. Neither read touches the 7 and 8 set above.
    CVelmorXML_GetProFileIntoSleepTimeInfo(path(), "9", &times);
    EXPECT_EQ(times.lightSleepTime, 7);
    EXPECT_EQ(times.keyboardSleepTime, 8);
}

}  // namespace
