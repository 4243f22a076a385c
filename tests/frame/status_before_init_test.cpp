// Before its initialiser, every family's exports leave the status
// VELMOR_STATUS_NOT_ENABLED, whatever they return; the calls that always
// answer leave VELMOR_STATUS_OK.
#include <gtest/gtest.h>

#include <functional>
#include <list>

#include "velmorSdk.h"

namespace {

struct StatusCase {
    const char* call;
    std::function<void()> run;
    int32_t expected;
};

constexpr char kFile[] = "no-such-dir/profiles.xml";

// Leaves a status that is neither of the expected ones.
void leaveBadArgument() {
    CVelmorSDK_VersionStr(nullptr);
    ASSERT_EQ(velmor_LastStatus(), VELMOR_STATUS_BAD_ARGUMENT);
}

TEST(BeforeInit, EveryFamilyLeavesNotEnabledAndTheAlwaysAnsweringCallsOk) {
    static unsigned char buffer[VELMOR_ONBOARD_BUFFER_SIZE];
    std::list<std::string> paths;
    std::vector<std::pair<std::string, std::string>> profiles;
    std::list<KeyOrMouseEventStu> events;
    std::list<int32_t> block;
    HighPrecisionTimerHandles timer{};
    int32_t total = 0;
    const int32_t notEnabled = VELMOR_STATUS_NOT_ENABLED;
    const StatusCase cases[] = {
        {"GetHidInfoList", [&] { CVelmorHid_GetHidInfoList(paths); }, notEnabled},
        {"OpenPath", [] { CVelmorHid_OpenPath("/dev/null"); }, notEnabled},
        {"HidReadBuff", [] { CVelmorHid_HidReadBuff(nullptr, nullptr); }, notEnabled},
        {"FirmwareUpgrade", [] { CVelmorHid_FirmwareUpgrade({}, "image.bin", 48, false, 0, nullptr); }, notEnabled},
        {"highPrecisionTimerInit", [&] { CVelmorHid_highPrecisionTimerInit(&timer); }, notEnabled},
        {"highPrecisionTimerStart", [] { CVelmorHid_highPrecisionTimerStart(); }, notEnabled},
        {"keyClickedSendXY", [] { CVelmorHid_keyClickedSendXY(0, 0); }, notEnabled},
        {"keyboardLightColorRuning", [] { CVelmorHid_keyboardLightColorRuning(nullptr); }, notEnabled},
        {"sideLightColorRuning", [] { CVelmorHid_sideLightColorRuning(nullptr); }, notEnabled},
        {"CreateXMLFile", [] { CVelmorXML_CreateXMLFile(kFile); }, notEnabled},
        {"SelectProFileAllNodes", [&] { CVelmorXML_SelectProFileAllNodes(kFile, profiles); }, notEnabled},
        {"ModifyProfileNodeInfo", [] { CVelmorXML_ModifyProfileNodeInfo(kFile, "1", "x"); }, notEnabled},
        {"AddKeyOrMouseEventItem", [&] { CVelmorXML_AddKeyOrMouseEventItem(kFile, events, "1"); }, notEnabled},
        {"SeniorKey_DeleteInfoItem", [] { CVelmorXML_SeniorKey_DeleteInfoItem(kFile, 1, 1); }, notEnabled},
        {"OnboardEditMacroWriteDeal", [&] { CVelmorXML_OnboardEditMacroWriteDeal({}, &events, &block); }, notEnabled},
        {"ProFilesDataDeal_CustomEventKey", [] { CVelmorXML_ProFilesDataDeal_CustomEventKey(kFile, "1", buffer); },
         notEnabled},
        {"KeyboardKeyCodeMatrixInit", [] { CVelmorXML_KeyboardKeyCodeMatrixInit(nullptr); }, notEnabled},
        {"velmor_GetHidInfoList", [&] { velmor_GetHidInfoList(nullptr, 0, &total); }, notEnabled},
        {"velmor_SelectMacroAllNodes", [&] { velmor_SelectMacroAllNodes(kFile, nullptr, 0, &total); }, notEnabled},
        {"GetCurrentRippleLightColor", [] { CVelmorHid_GetCurrentRippleLightColor(); }, VELMOR_STATUS_OK},
        {"GetSideCollisionLightRuningConfig", [] { CVelmorHid_GetSideCollisionLightRuningConfig(); }, VELMOR_STATUS_OK},
        {"IsSupportHid", [] { CVelmorXML_IsSupportHid(); }, VELMOR_STATUS_OK},
        {"velmor_SetDiagnosticOutput",
         [] { velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_STANDARD_OUTPUT, nullptr, nullptr); }, VELMOR_STATUS_OK},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.call);
        leaveBadArgument();
        c.run();
        EXPECT_EQ(velmor_LastStatus(), c.expected);
    }
}

}  // namespace
