// The status each family's exports leave for the calling thread: a table of
// calls and the status each must leave, per family, on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_platform.h"
#include "velmorSdk.h"

namespace {

struct StatusCase {
    const char* call;
    std::function<void()> run;
    int32_t expected;
};

// Runs the cases in order; before each, a status none of them expects.
void expectStatuses(const std::vector<StatusCase>& cases) {
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.call);
        velmor_SetDiagnosticOutput(-1, nullptr, nullptr);
        ASSERT_EQ(velmor_LastStatus(), VELMOR_STATUS_BAD_ARGUMENT);
        if (c.expected == VELMOR_STATUS_BAD_ARGUMENT) CVelmorSDK_VersionStr(std::string(32, ' ').data());
        c.run();
        EXPECT_EQ(velmor_LastStatus(), c.expected) << velmor_StatusText(velmor_LastStatus());
    }
}

std::string contents(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

void makeReadOnly(const std::string& path) {
    using std::filesystem::perms;
    std::filesystem::permissions(path, perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
}

const int32_t kOk = VELMOR_STATUS_OK;
const int32_t kBadArgument = VELMOR_STATUS_BAD_ARGUMENT;
const int32_t kNotFound = VELMOR_STATUS_NOT_FOUND;
const int32_t kNotWritten = VELMOR_STATUS_NOT_WRITTEN;
const int32_t kFailed = VELMOR_STATUS_FAILED;

class StatusTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(testplatform::runAsOrdinaryUser()) << "so that a read-only file cannot be written";
        velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_SILENT, nullptr, nullptr);
        CVelmorHid_Init();
        CVelmorLight_Init();
        CVelmorXML_Init();
    }
    void SetUp() override {
        dir_ = testplatform::makeTempDirectory("velmor-status");
        profiles_ = dir_ + "/profiles.xml";
        locked_ = dir_ + "/locked.xml";
        macros_ = dir_ + "/macros.xml";
        lockedMacros_ = dir_ + "/locked-macros.xml";
        advanced_ = dir_ + "/advanced.xml";
        malformed_ = dir_ + "/malformed.xml";
        missing_ = dir_ + "/missing.xml";
        for (const std::string* file : {&profiles_, &locked_}) {
            CVelmorXML_CreateXMLFile(file->c_str());
            CVelmorXML_CreateProFileXmlParentNode(file->c_str(), "1", "Work", 1);
        }
        for (const std::string* file : {&macros_, &lockedMacros_}) {
            CVelmorXML_CreateXMLFile(file->c_str());
            CVelmorXML_CreateMacroXmlParentNode(file->c_str(), "1", "Burst");
        }
        CVelmorXML_SeniorKey_CreateXMLFile(advanced_.c_str());
        CVelmorXML_SeniorKey_CreateProFileXmlParentNode(advanced_.c_str());
        std::ofstream(malformed_) << "<Parameters><config index=\"1\">";
        makeReadOnly(locked_);
        makeReadOnly(lockedMacros_);
    }
    void TearDown() override { testplatform::removeTree(dir_); }

    std::string dir_, profiles_, locked_, macros_, lockedMacros_, advanced_, malformed_, missing_;
};

TEST_F(StatusTest, ProfileStore) {
    const char* f = profiles_.c_str();
    const char* locked = locked_.c_str();
    const char* missing = missing_.c_str();
    const std::string lockedBefore = contents(locked_);
    std::vector<std::pair<std::string, std::string>> list;
    static unsigned char buffer[VELMOR_ONBOARD_BUFFER_SIZE];
    expectStatuses({
        {"create in a missing folder", [&] { CVelmorXML_CreateXMLFile((missing_ + "/p.xml").c_str()); }, kNotWritten},
        {"add a profile to a missing file", [&] { CVelmorXML_CreateProFileXmlParentNode(missing, "2", "x", 1); },
         kNotFound},
        {"list a malformed file", [&] { CVelmorXML_SelectProFileAllNodes(malformed_.c_str(), list); }, kNotFound},
        {"list", [&] { CVelmorXML_SelectProFileAllNodes(f, list); }, kOk},
        {"rename", [&] { CVelmorXML_ModifyProfileNodeInfo(f, "1", "Play"); }, kOk},
        {"rename a missing profile", [&] { CVelmorXML_ModifyProfileNodeInfo(f, "9", "Play"); }, kNotFound},
        {"delete a missing profile", [&] { CVelmorXML_DeleteProFileSelectedNode(f, "9"); }, kNotFound},
        {"test a missing profile", [&] { CVelmorXML_IsExistenceSelectProfileNode(f, "9"); }, kNotFound},
        {"read into NULL", [&] { CVelmorXML_SelectProfileNodeInfo(f, "1", nullptr); }, kBadArgument},
        {"add a light to a missing profile",
         [&] { CVelmorXML_AddProFileLightInfoItem(f, "9", 0, 7, 4, 3, 0, 170, 255, 0, 0, 0, 0, 1, 1, 0); }, kNotFound},
        {"add a light",
         [&] { CVelmorXML_AddProFileLightInfoItem(f, "1", 0, 7, 4, 3, 0, 170, 255, 0, 0, 0, 0, 1, 1, 0); }, kOk},
        {"read a light that is not there",
         [&] {
             ColorInfoDataStu light{};
             CVelmorXML_SelectProfileColorDataInfo(f, "1", 0, 5, &light);
         },
         kNotFound},
        {"rename in a read-only file", [&] { CVelmorXML_ModifyProfileNodeInfo(locked, "1", "Play"); }, kNotWritten},
        {"delete a missing profile of a read-only file", [&] { CVelmorXML_DeleteProFileSelectedNode(locked, "9"); },
         kNotWritten},
        {"import from a missing file", [&] { CVelmorXML_ProFileImport(f, missing, "1"); }, kNotFound},
        {"import a missing profile", [&] { CVelmorXML_ProFileImport(f, locked, "9"); }, kNotFound},
        {"export", [&] { CVelmorXML_ProFileExport(locked, f, "1", true); }, kOk},
        {"onboard conversion", [&] { CVelmorXML_ProFilesDataDeal_LightConfigInfo(f, "1", buffer); }, kOk},
        {"onboard conversion with nothing to change",
         [&] { CVelmorXML_ProFilesDataDeal_CustomEventKey(f, "1", buffer); }, kOk},
        {"rename a missing custom light", [&] { CVelmorXML_ModifyProFileCustomLightNodeName(f, "1", "9", "x"); },
         kNotFound},
        {"onboard conversion of a missing file",
         [&] { CVelmorXML_ProFilesDataDeal_CustomEventKey(missing, "1", buffer); }, kNotFound},
        {"onboard conversion into a read-only file",
         [&] { CVelmorXML_ProFilesDataDeal_CustomLightRGB(locked, "1", buffer); }, kNotWritten},
        {"onboard conversion of NULL", [&] { CVelmorXML_ProFilesDataDeal_MacrosDataInfo(f, "1", nullptr); },
         kBadArgument},
    });
    EXPECT_EQ(contents(locked_), lockedBefore);
}

TEST_F(StatusTest, MacroAndAdvancedKeyStores) {
    const char* m = macros_.c_str();
    const char* a = advanced_.c_str();
    std::list<KeyOrMouseEventStu> events{{"m1", "20", "key", "4", "A", "down"}};
    std::list<int32_t> block;
    SeniorKeyInfoStu key{};
    key.index = 1;
    expectStatuses({
        {"add events", [&] { CVelmorXML_AddKeyOrMouseEventItem(m, events, "1"); }, kOk},
        {"add events to a missing macro", [&] { CVelmorXML_AddKeyOrMouseEventItem(m, events, "9"); }, kNotFound},
        {"add events in a read-only file",
         [&] { CVelmorXML_AddKeyOrMouseEventItem(lockedMacros_.c_str(), events, "1"); }, kNotWritten},
        {"rename a missing macro", [&] { CVelmorXML_ModifyMacroNodeName(m, "9", "x"); }, kNotFound},
        {"move an event of a missing macro", [&] { CVelmorXML_MacroEventItemUpOrDownOperate(m, "9", "m1", 1, 0); },
         kNotFound},
        {"list events into NULL", [&] { CVelmorXML_SelectAllKeyOrMouseEvent(m, "1", nullptr); }, kBadArgument},
        {"onboard block", [&] { CVelmorXML_OnboardEditMacroWriteDeal({}, &events, &block); }, kOk},
        {"onboard block into NULL", [&] { CVelmorXML_OnboardEditMacroWriteDeal({}, &events, nullptr); }, kBadArgument},
        {"add an advanced key", [&] { CVelmorXML_SeniorKey_AddInfoItem(a, 1, key); }, kOk},
        {"add a key of no kind", [&] { CVelmorXML_SeniorKey_AddInfoItem(a, 99, key); }, kBadArgument},
        {"delete a missing key", [&] { CVelmorXML_SeniorKey_DeleteInfoItem(a, 1, 42); }, kNotFound},
        {"test a missing key", [&] { CVelmorXML_SeniorKey_isInfoItemHave(a, 42); }, kNotFound},
        {"delete a missing SnapTap pair", [&] { CVelmorXML_SnapTap_DeleteNode(a, 42); }, kNotFound},
        {"delete a missing trigger set", [&] { CVelmorXML_AxisTriggerData_DeleteNode(a, "42"); }, kNotFound},
        {"last mark of a missing file", [&] { CVelmorXML_POS_QueryLastMarkNum_128Bit(missing_.c_str(), 1, 0); },
         kNotFound},
    });
}

TEST_F(StatusTest, DeviceTimerLightingAndFrame) {
    unsigned char report[VELMOR_REPORT_SIZE] = {};
    HidDeviceInfoStu device{};
    FirmwareInfoStu firmware{};
    HighPrecisionTimerHandles timer{};
    std::list<std::string> paths;
    char version[32];
    const std::string image = dir_ + "/image.bin";
    std::ofstream(image) << std::string(48, '\x5A');
    expectStatuses({
        {"list keyboards", [&] { CVelmorHid_GetHidInfoList(paths); }, kOk},
        {"open NULL", [] { CVelmorHid_OpenPath(nullptr); }, kBadArgument},
        {"open a missing node", [&] { CVelmorHid_OpenPath(missing_.c_str()); }, kFailed},
        {"read from NULL", [&] { CVelmorHid_HidReadBuff(nullptr, report); }, kBadArgument},
        {"write to NULL", [&] { CVelmorHid_HidWriteBuff(nullptr, report, "x"); }, kBadArgument},
        {"ask NULL", [&] { CVelmorHid_GetHidAndFirmwareInfoStu(nullptr, &device, &firmware); }, kBadArgument},
        {"ask a missing node", [&] { CVelmorHid_GetHidAndFirmwareInfoStu(missing_.c_str(), &device, &firmware); },
         kFailed},
        {"upgrade from a missing image",
         [&] { CVelmorHid_FirmwareUpgrade({}, missing_.c_str(), 48, false, 0, nullptr); }, kNotFound},
        {"upgrade with a negative size", [&] { CVelmorHid_FirmwareUpgrade({}, image.c_str(), -1, false, 0, nullptr); },
         kBadArgument},
        {"timer into NULL", [] { CVelmorHid_highPrecisionTimerInit(nullptr); }, kBadArgument},
        {"timer", [&] { CVelmorHid_highPrecisionTimerInit(&timer); }, kOk},
        {"timer start", [&] { CVelmorHid_highPrecisionTimerStart(timer); }, kOk},
        {"timer wait", [&] { CVelmorHid_highPrecisionTimerRuning(50, timer); }, kOk},
        {"timer stop", [&] { CVelmorHid_highPrecisionTimerStop(timer); }, kOk},
        {"press a key", [] { CVelmorHid_keyClickedSendXY(3, 8); }, kOk},
        {"press outside the grid", [] { CVelmorHid_keyClickedSendXY(VELMOR_GRID_ROWS, 0); }, kBadArgument},
        {"mix outside the grid", [] { CVelmorHid_lightColorMix(0, -1); }, kBadArgument},
        {"frame", [] { CVelmorHid_keyboardLightColorRuning([](LightCell*) { return 0; }); }, kOk},
        {"version", [&] { CVelmorSDK_VersionStr(version); }, kOk},
        {"version into NULL", [] { CVelmorSDK_VersionStr(nullptr); }, kBadArgument},
        {"matrix from NULL", [] { CVelmorXML_KeyboardKeyCodeMatrixInit(nullptr); }, kBadArgument},
    });
}

TEST_F(StatusTest, CFormsLeaveTheStatusTheyReturn) {
    int32_t total = 0;
    VelmorIndexName names[1];
    KeyOrMouseEventStu event{"m1", "20", "key", "4", "A", "down"};
    const std::vector<std::pair<const char*, std::function<int32_t()>>> forms = {
        {"list", [&] { return velmor_SelectProFileAllNodes(profiles_.c_str(), names, 1, &total); }},
        {"bad array", [&] { return velmor_SelectProFileAllNodes(profiles_.c_str(), nullptr, 1, &total); }},
        {"missing file", [&] { return velmor_SelectMacroAllNodes(missing_.c_str(), names, 1, &total); }},
        {"read-only", [&] { return velmor_AddKeyOrMouseEventItem(lockedMacros_.c_str(), &event, 1, "1"); }},
        {"missing macro", [&] { return velmor_AddKeyOrMouseEventItem(macros_.c_str(), &event, 1, "9"); }},
        {"too small",
         [&] {
             CVelmorXML_CreateProFileXmlParentNode(profiles_.c_str(), "2", "Play", 1);
             return velmor_SelectProFileAllNodes(profiles_.c_str(), names, 1, &total);
         }},
    };
    std::set<int32_t> seen;
    for (const auto& [what, form] : forms) {
        SCOPED_TRACE(what);
        int32_t status = form();
        EXPECT_EQ(velmor_LastStatus(), status);
        seen.insert(status);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{kOk, kBadArgument, kNotFound, kNotWritten, VELMOR_STATUS_BUFFER_TOO_SMALL}));
}

TEST(Status, EachStatusHasItsTextAndAskingChangesNothing) {
    CVelmorSDK_VersionStr(nullptr);
    std::set<std::string> texts;
    for (int32_t status = VELMOR_STATUS_FAILED; status <= VELMOR_STATUS_OK; ++status) {
        texts.insert(velmor_StatusText(status));
    }
    EXPECT_EQ(texts.size(), 8u) << "a text of its own for each";
    EXPECT_EQ(texts.count("unknown status"), 0u);
    EXPECT_STREQ(velmor_StatusText(1), "unknown status");
    EXPECT_STREQ(velmor_StatusText(VELMOR_STATUS_FAILED - 1), "unknown status");
    EXPECT_EQ(velmor_LastStatus(), kBadArgument);
    EXPECT_EQ(velmor_LastStatus(), kBadArgument);
}

TEST(Status, EachThreadHasItsOwn) {
    CVelmorSDK_VersionStr(nullptr);
    int32_t fresh = -100, afterOk = -100;
    std::thread([&] {
        fresh = velmor_LastStatus();
        char version[32];
        CVelmorSDK_VersionStr(version);
        afterOk = velmor_LastStatus();
    }).join();
    EXPECT_EQ(fresh, kOk);
    EXPECT_EQ(afterOk, kOk);
    EXPECT_EQ(velmor_LastStatus(), kBadArgument) << "the other thread's call leaves this one's status";
}

}  // namespace
