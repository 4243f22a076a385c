/*
 * Runs the XML store's exports on real temporary files before any initialiser, and checks that
 * they give their not-enabled answers and leave the caller's data alone. Each test gets fresh
 * copies of a small profile file. Output records and lists start with recognisable contents, and
 * many exports return nothing, so comparing the file text afterwards is what shows that they did
 * not write. The process must not have initialised the store earlier.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "test_platform.h"
#include "velmorSdk.h"

namespace {

// The ids that the tests use exist here: profile 1, light type 3, custom light 1, and key code 4
// with value 7. A refused read or delete on them is therefore not explained by a missing entry.
// The text is compared byte for byte later, so its layout matters as well.
const char kProfileFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<Parameters profileIndex=\"1\">\n"
    "    <config index=\"1\" name=\"Work\" proFileAppName=\"\" proFileAppIco=\"\">\n"
    "        <light0 usingIndex=\"2\" ledOpenOrClose=\"1\" SynchronizeStatus=\"1\">\n"
    "            <item ledKeyboardOrSide=\"0\" ledType=\"3\" />\n"
    "        </light0>\n"
    "        <customLight>\n"
    "            <customLed index=\"1\" name=\"Mine\" isUsing=\"1\" usingFlagIndex=\"0\" />\n"
    "        </customLight>\n"
    "        <keyEvent>\n"
    "            <item keyCode=\"4\" keyChar=\"A\" operateType=\"1\" repeatNum=\"1\" mode=\"0\" Value=\"7\" />\n"
    "        </keyEvent>\n"
    "        <function>\n"
    "            <Setting feature1=\"1\" feature2=\"1\" feature3=\"1\" feature4=\"1\" />\n"
    "            <SleepTime lightSleepTime=\"5\" keyboardSleepTime=\"6\" />\n"
    "        </function>\n"
    "        <expandLight />\n"
    "    </config>\n"
    "</Parameters>\n";

// Holds two identical profile files in a directory of its own, so that export and import have a
// separate source and target.
class StoreBeforeInit : public testing::Test {
protected:
    void SetUp() override {
        dir_ = testplatform::makeTempDirectory("velmor-before-init");
        file_ = dir_ + "/profiles.xml";
        other_ = dir_ + "/other.xml";
        // The temporary streams are destroyed at the end of each statement, which flushes and
        // closes the files before an export opens them.
        std::ofstream(file_) << kProfileFile;
        std::ofstream(other_) << kProfileFile;
    }
    // Removes the whole directory, including any file that an export created against expectation.
    void TearDown() override { testplatform::removeTree(dir_); }
    // A file that cannot be opened reads as an empty string, so a deleted file also fails the
    // comparison with kProfileFile. Writing and reading both use text mode, so newline translation
    // on Windows cancels out.
    static std::string contents(const std::string& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    std::string dir_, file_, other_;
};

TEST_F(StoreBeforeInit, ProfileFileExportsAnswerNotEnabledAndTouchNoFile) {
    const char* f = file_.c_str();
    // This path is only named, not created, so its existence afterwards can only come from the
    // export.
    std::string fresh = dir_ + "/new.xml";
    CVelmorXML_CreateXMLFile(fresh.c_str());
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "no file is created";

    EXPECT_EQ(CVelmorXML_GetCreateXMLFileProfileIndex(f), -1);
    // 9 differs from the profileIndex of 1 in the file, so a write would change the text.
    CVelmorXML_ModifyXMLFileProfileIndex(f, 9);
    CVelmorXML_CreateProFileXmlParentNode(f, "2", "Play", 1);
    // One entry of the caller's own: a list that was cleared would have size 0, and one that was
    // filled after clearing would be caught only by its count, here 1.
    std::vector<std::pair<std::string, std::string>> profiles{{"mine", "mine"}};
    CVelmorXML_SelectProFileAllNodes(f, profiles);
    EXPECT_EQ(profiles.size(), 1u);
    ProfileNodeInfoStu node;
    // The first character is enough to show whether the index was filled in, since the profile's
    // own index begins with 1, not x.
    std::memset(&node, 'x', sizeof node);
    EXPECT_FALSE(CVelmorXML_SelectProfileNodeInfo(f, "1", &node));
    EXPECT_EQ(node.index[0], 'x');
    CVelmorXML_ModifyProfileNodeInfo(f, "1", "Renamed");
    EXPECT_FALSE(CVelmorXML_IsExistenceSelectProfileNode(f, "1"));
    CVelmorXML_DeleteProFileSelectedNode(f, "1");
    EXPECT_FALSE(CVelmorXML_ProFileExport(f, other_.c_str(), "1", true));
    EXPECT_FALSE(CVelmorXML_ProFileImport(other_.c_str(), f, "1"));

    // Both files are compared, because export writes to the second and import to the first.
    EXPECT_EQ(contents(file_), kProfileFile);
    EXPECT_EQ(contents(other_), kProfileFile);
}

TEST_F(StoreBeforeInit, SectionExportsAnswerNotEnabledAndTouchNoFile) {
    const char* f = file_.c_str();
    CVelmorXML_AddProFileMacroWithKeyInfoItem(f, "1", "5", "B", "1", "1", "0", "");
    KeyEventInfoStu binding;
    // The record is an input to the Add call and an output of the Select call below. The x marks
    // fields that were not written, and the zero in the last byte of Value gives that field a
    // terminator while it serves as input.
    std::memset(&binding, 'x', sizeof binding);
    binding.Value[sizeof binding.Value - 1] = '\0';
    CVelmorXML_AddProFileMacroWithKeyInfoItemStu(f, "1", &binding);
    CVelmorXML_DeleteProFileMacroWithKeyInfoItem(f, "1", "4");
    // Key code 4 is bound in the file, so an enabled call would have a binding to copy over the x.
    CVelmorXML_SelectProFileKeyOperateInfo(f, "1", "4", &binding);
    EXPECT_EQ(binding.keyCode[0], 'x');
    std::list<std::string> keyCodes{"mine"};
    CVelmorXML_ProFileKeyInfoSelectAll(f, "1", keyCodes);
    EXPECT_EQ(keyCodes.size(), 1u);
    EXPECT_FALSE(CVelmorXML_IsProFileCurrentKeyLinkCustomEvent(f, "1", "4"));
    // The not-enabled answers differ between exports that return a number: 0 here, but -1 for the
    // value lookup that follows.
    EXPECT_EQ(CVelmorXML_GetProFileBindingEventKeysNum(f, "1", "1"), 0);
    EXPECT_EQ(CVelmorXML_GetProFileValueNum(f, "1", "", "7"), -1);
    CVelmorXML_AddProFileBindMacroItem(f, "1", std::list<KeyOrMouseEventStu>(1), "7", "Macro");
    CVelmorXML_DeleteProFileBindMacroNode(f, "1", "7");
    // Two default events stand for the caller's data; the call must neither clear the list nor
    // append to it.
    std::list<KeyOrMouseEventStu> events(2);
    CVelmorXML_ProFileMacroWithKeyInfoSelectAll(f, "1", "7", "", events);
    EXPECT_EQ(events.size(), 2u);
    CVelmorXML_AddProFileFunctionInfo(f, "1", "0", "0", "0", "0");
    FunctionInfoStu features;
    std::memset(&features, 'x', sizeof features);
    CVelmorXML_GetProFileFunctionInfo(f, "1", &features);
    EXPECT_EQ(features.feature1[0], 'x');

    // Type 4 is not in the file and type 3 is, so adding the one and changing the other into 4
    // would both alter the text.
    CVelmorXML_AddProFileLightInfoItem(f, "1", 0, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    CVelmorXML_ModifyProFileLightInfoItem(f, "1", 0, 3, 0, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    // Side 0 with type 3 is the light item that the file does contain, yet the answer is false.
    EXPECT_FALSE(CVelmorXML_IsProFileAlreadyHaveLightInfo(f, "1", 0, 3));
    ColorInfoDataStu light;
    std::memset(&light, 0x5A, sizeof light);
    EXPECT_FALSE(CVelmorXML_SelectProfileColorDataInfo(f, "1", 0, 3, &light));
    // ledType is a 32-bit field, so four untouched bytes of 0x5A read as 0x5A5A5A5A in either byte
    // order.
    EXPECT_EQ(light.ledType, 0x5A5A5A5A);
    CVelmorXML_ModifyProFileLightSynchronizeStatus(f, "1", 0);
    // The file stores SynchronizeStatus 1, so 0 is the not-enabled answer and not the stored
    // value.
    EXPECT_EQ(CVelmorXML_SelectProFileLightSynchronizeStatus(f, "1"), 0);
    CVelmorXML_ModifyProFileLightTypeRuningStatus(f, "1", 0);
    EXPECT_EQ(CVelmorXML_SelectProFileLightTypeRuningStatus(f, "1"), -1);
    CVelmorXML_ModifyProFileMouseLightUsingIndex(f, "1", 0, 0);
    EXPECT_EQ(CVelmorXML_SelectProFileMouseLightTypeUsingIndex(f, "1", 0), -1);

    // Index 2 is free in the file, so the refusal is not caused by a duplicate.
    EXPECT_FALSE(CVelmorXML_AddProFileCustomLightNode(f, "1", "2", "New", "0", -1));
    CVelmorXML_AddProFileCustomLightDataInfo(f, "1", "1", CustomLightItemStu{});
    EXPECT_FALSE(CVelmorXML_ClearProFileCustomLightNode(f, "1", "1"));
    EXPECT_FALSE(CVelmorXML_DeleteProFileCustomLightNode(f, "1", "1"));
    EXPECT_FALSE(CVelmorXML_ModifyProFileCustomLightNodeName(f, "1", "1", "Other"));
    EXPECT_FALSE(CVelmorXML_ModifyProFileCustomLightNodeUsingStatus(f, "1", "1", "0", -1));
    EXPECT_FALSE(CVelmorXML_IsExistenceSelectCustomLightNode(f, "1", "1"));
    EXPECT_EQ(CVelmorXML_FindCustomIndex(f, "1"), -1);
    std::list<CustomLightNodeStu> customLights(1);
    CVelmorXML_SelectProFileCustomLightAllNodes(f, "1", customLights);
    EXPECT_EQ(customLights.size(), 1u);
    // The same list passes through three readers, and the size check after the last one covers
    // them together.
    std::list<CustomLightItemStu> items(1);
    CVelmorXML_ProFileCustomLightInfoSelectAll(f, "1", "1", items);
    CVelmorXML_ProFileCustomLightInfoSelectAll_Using(f, "1", "0", items);
    CVelmorXML_XmlCustomLightInfoSelectAll(f, "1", items);
    EXPECT_EQ(items.size(), 1u);

    EXPECT_FALSE(CVelmorXML_ExpandLight_CreateDataInfoNode(f, "1"));
    EXPECT_FALSE(CVelmorXML_ExpandLight_DesktopAreaColorCollectAbout_IsExistenceNode(f, "1"));
    EXPECT_FALSE(CVelmorXML_ExpandLight_HardwareSensingAbout_IsExistenceNode(f, "1"));
    EXPECT_FALSE(CVelmorXML_ExpandLight_AddProfileDesktopAreaColorCollectDataInfo(f, "1", 1, 2, 3, 4));
    EXPECT_FALSE(CVelmorXML_ExpandLight_AddProfileHardwareSensingInfoDataInfo(f, "1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                                                              12, 13, 14, 15, 16));
    // The sevens differ from the 1 to 4 offered to the Add call above, so a value that had been
    // stored and read back would be noticed.
    DesktopAreaInfoStu area{7, 7, 7, 7};
    EXPECT_FALSE(CVelmorXML_ExpandLight_SelectProfileDesktopAreaColorCollectDataInfo(f, "1", &area));
    EXPECT_EQ(area.AreaInfoPosX, 7);
    // Only ModelTypeNum is marked; the braces zero the other fields.
    HardwareSensingInfoStu sensing{};
    sensing.ModelTypeNum = 7;
    EXPECT_FALSE(CVelmorXML_ExpandLight_SelectProfileHardwareSensingInfoDataInfo(f, "1", &sensing));
    EXPECT_EQ(sensing.ModelTypeNum, 7);

    // The file holds sleep times 5 and 6, so a read that went through would replace the 7.
    SleepTimeInfoStu sleep{7, 7};
    CVelmorXML_GetProFileIntoSleepTimeInfo(f, "1", &sleep);
    EXPECT_EQ(sleep.lightSleepTime, 7);
    CVelmorXML_SetProFileIntoSleepTimeInfo(f, "1", 1, 1);

    // This comparison is the check for the calls above that return nothing, such as setting the
    // sleep times to 1.
    EXPECT_EQ(contents(file_), kProfileFile);
}

TEST_F(StoreBeforeInit, MacroExportsAnswerNotEnabledAndTouchNoFile) {
    const char* f = file_.c_str();
    // The event is complete, with text in each field given here, so the calls below do not receive
    // an empty record.
    KeyOrMouseEventStu event{"m", "10", "key", "4", "A", "down"};
    CVelmorXML_CreateMacroXmlParentNode(f, "2", "Macro");
    EXPECT_FALSE(CVelmorXML_AddKeyOrMouseEventItem(f, {event}, "1"));
    EXPECT_FALSE(CVelmorXML_DeleteEventItem(f, "1", "m"));
    EXPECT_FALSE(CVelmorXML_UpdateEventItem(f, "1", "m", 0, event));
    CVelmorXML_MacroEventItemUpOrDownOperate(f, "1", "m", 1, 0);
    // The list is handed over by pointer here and again to the onboard conversion at the end of
    // the test; its size is checked after the first of these.
    std::list<KeyOrMouseEventStu> events(2);
    EXPECT_FALSE(CVelmorXML_SelectAllKeyOrMouseEvent(f, "1", &events));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(CVelmorXML_DeleteMacroNode(f, "1"));
    EXPECT_FALSE(CVelmorXML_ModifyMacroNodeName(f, "1", "Renamed"));
    std::vector<std::pair<std::string, std::string>> macros{{"mine", "mine"}};
    CVelmorXML_SelectMacroAllNodes(f, &macros);
    EXPECT_EQ(macros.size(), 1u);
    MacroNodeStu node;
    std::memset(&node, 'x', sizeof node);
    EXPECT_FALSE(CVelmorXML_SelectMacroNodeStuDataInfo(f, "1", &node));
    EXPECT_EQ(node.name[0], 'x');
    EXPECT_FALSE(CVelmorXML_IsExistenceSelectMacroNode(f, "1"));
    EXPECT_FALSE(CVelmorXML_IsExistenceSelectMacroNodeLikeName(f, "1"));
    // The whole list is compared, not just its size, so a replaced value would fail as well.
    std::list<int32_t> block{7};
    CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock{}, &events, &block);
    EXPECT_EQ(block, std::list<int32_t>{7});
}

TEST_F(StoreBeforeInit, AdvancedKeyExportsAnswerNotEnabledAndTouchNoFile) {
    const char* f = file_.c_str();
    // Both creators get the same path, so one existence check serves for the two of them.
    std::string fresh = dir_ + "/new.xml";
    CVelmorXML_SeniorKey_CreateXMLFile(fresh.c_str());
    CVelmorXML_SnapTap_CreateXMLFile(fresh.c_str());
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "no file is created";

    CVelmorXML_SeniorKey_CreateProFileXmlParentNode(f);
    // A value-initialised record is enough, as the call has to refuse before its contents matter.
    EXPECT_FALSE(CVelmorXML_SeniorKey_AddInfoItem(f, 1, SeniorKeyInfoStu{}));
    EXPECT_FALSE(CVelmorXML_SeniorKey_ModifyInfoItem(f, 1, SeniorKeyInfoStu{}));
    EXPECT_FALSE(CVelmorXML_SeniorKey_DeleteInfoItem(f, 1, 1));
    std::list<SeniorKeyInfoStu> keys(1);
    EXPECT_FALSE(CVelmorXML_SeniorKey_SelectAllInfoItem(f, &keys));
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_FALSE(CVelmorXML_SeniorKey_isInfoItemHave(f, 1));
    // 7 is none of the values 1 to 4 passed to the Modify call below, so the two cannot be
    // confused.
    DKSStrokeStu stroke{7, 7, 7, 7};
    EXPECT_FALSE(CVelmorXML_SeniorKey_GetDKSStrokeStuInfo(f, &stroke));
    EXPECT_EQ(stroke.Value1, 7);
    EXPECT_FALSE(CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(f, 1, 2, 3, 4));

    CVelmorXML_AxisTriggerData_CreateXmlParentNode(f, "1", "Set");
    EXPECT_FALSE(CVelmorXML_AxisTriggerData_AddDataInfoItem(f, std::list<TriggerDataInfoStu>(1), "1"));
    EXPECT_FALSE(CVelmorXML_AxisTriggerData_ModifyNode(f, "1", 4, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(CVelmorXML_AxisTriggerData_DeleteNode(f, "1"));
    EXPECT_FALSE(CVelmorXML_AxisTriggerData_CleanNode(f, "1"));
    // One default entry in the caller's list; a reader that cleared it first would leave 0.
    std::list<TriggerDataInfoStu> triggers(1);
    EXPECT_FALSE(CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo(f, "1", &triggers));
    EXPECT_EQ(triggers.size(), 1u);

    EXPECT_FALSE(CVelmorXML_SnapTap_CreateNode(f, SnapTapStu{}));
    EXPECT_FALSE(CVelmorXML_SnapTap_ModifyNode(f, SnapTapStu{}));
    EXPECT_FALSE(CVelmorXML_SnapTap_DeleteNode(f, 0));
    EXPECT_FALSE(CVelmorXML_SnapTap_IsExistenceNode(f, 0));
    std::list<SnapTapStu> pairs(1);
    EXPECT_FALSE(CVelmorXML_SnapTap_SelectAllNodes(f, &pairs));
    EXPECT_EQ(pairs.size(), 1u);

    CVelmorXML_POS_CreateXmlParentNode_128Bit(f, "1", "Bits");
    CVelmorXML_POS_CreateXmlParentNode_Layer(f, "2", "Layer");
    CVelmorXML_POS_AddEventItem_128Bit_AddItem(f, 1, 1, 1, 1, 4);
    // Shared by the insert and select calls that follow, whose combined effect on the list is
    // checked once.
    std::list<PosEventItemStu> events(1);
    EXPECT_FALSE(CVelmorXML_POS_InsertSelectAllEvents_128Bit(f, 1, &events));
    EXPECT_FALSE(CVelmorXML_POS_SelectAllEvents_128Bit(f, 0, &events));
    EXPECT_EQ(events.size(), 1u);
    // Unlike the calls around it, this one returns a number, and its not-enabled answer is -1.
    EXPECT_EQ(CVelmorXML_POS_QueryLastMarkNum_128Bit(f, 0, 0), -1);
    EXPECT_FALSE(CVelmorXML_DeleteEventItem_128Bit_DelItem(f, 1));

    // The creators and the add call above return nothing, so the unchanged text is their only
    // check.
    EXPECT_EQ(contents(file_), kProfileFile);
}

// The conversions return nothing, so the test watches the two places where work would show:
// standard output and the profile file.
TEST_F(StoreBeforeInit, OnboardConversionsDecodeNothingAndTouchNoFile) {
    std::vector<unsigned char> buffer(12288, 0x10);  // every region would convert
    // The capture has to start before the first conversion and is ended by GetCapturedStdout, so
    // it spans all four calls.
    testing::internal::CaptureStdout();
    CVelmorXML_ProFilesDataDeal_CustomEventKey(file_.c_str(), "1", buffer.data());
    CVelmorXML_ProFilesDataDeal_MacrosDataInfo(file_.c_str(), "1", buffer.data());
    CVelmorXML_ProFilesDataDeal_CustomLightRGB(file_.c_str(), "1", buffer.data());
    CVelmorXML_ProFilesDataDeal_LightConfigInfo(file_.c_str(), "1", buffer.data());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no decoded bytes";
    EXPECT_EQ(contents(file_), kProfileFile);
}

}  // namespace
