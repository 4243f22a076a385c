// A client of velmorSdk.dll built the way Windows' own compiler builds one:
// clang in MSVC mode, linked by lld-link against velmorSdk.lib, without a C or
// C++ run-time library. It calls exports of every family and C forms of the
// container exports through the public header (which, for a standard library
// other than the library's own, declares no container export), the first
// timer family by the decorated names that compiler gives it, and checks that
// the calls returning records leave the stack as they found it. The exit
// status is the number of failed checks.
#include <stddef.h>

#include "velmorSdk.h"

// Without a run-time library: what the compiler may call for record copies.
extern "C" void* memset(void* to, int value, size_t size) {
    unsigned char* bytes = static_cast<unsigned char*>(to);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(value);
    return to;
}
extern "C" void* memcpy(void* to, const void* from, size_t size) {
    unsigned char* out = static_cast<unsigned char*>(to);
    const unsigned char* in = static_cast<const unsigned char*>(from);
    for (size_t i = 0; i < size; ++i) out[i] = in[i];
    return to;
}

extern "C" {
__declspec(dllimport) void* __stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* data, unsigned long size,
                                              unsigned long* written, void* overlapped);
__declspec(dllimport) int __stdcall DeleteFileA(const char* path);
void* _AddressOfReturnAddress();
}

namespace {

constexpr unsigned long kStandardError = static_cast<unsigned long>(-12);
int failures = 0;

size_t length(const char* text) {
    size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

bool same(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) ++a, ++b;
    return *a == *b;
}

void say(const char* text) {
    unsigned long written = 0;
    WriteFile(GetStdHandle(kStandardError), text, static_cast<unsigned long>(length(text)), &written, nullptr);
}

void check(bool ok, const char* what) {
    if (!ok) {
        say("failed: ");
        say(what);
        say("\n");
        ++failures;
    }
}

// The stack pointer of the caller at the call: equal before and after a call
// in between only if that call left the stack as it found it.
__declspec(noinline) uintptr_t callerStack() { return reinterpret_cast<uintptr_t>(_AddressOfReturnAddress()); }

#define CHECK_BALANCED(what, call)                                                    \
    do {                                                                              \
        const uintptr_t before = callerStack();                                      \
        call;                                                                         \
        check(callerStack() == before, what " leaves the stack as it found it");     \
    } while (0)

// The library's diagnostic messages, counted.
int messages = 0;
void VELMOR_CALL countMessage(const char* text, int32_t length, void* user) {
    check(user == &messages && text[length] == '\0', "a diagnostic message as the callback takes it");
    ++messages;
}

int frames = 0;
LightCell firstCell;
int VELMOR_CALL recordFrame(LightCell* cells) {
    ++frames;
    firstCell = cells[0];
    return 0;
}

// The measurement itself: a call through a pointer of the wrong convention,
// whose caller expects the callee to remove the arguments, must show. The
// stack block of a size known only at run time makes this function restore
// its stack pointer from the frame pointer, so it returns all the same.
__declspec(noinline) void checkTheMeasurementSeesAnUnbalancedCall(size_t blockSize) {
#if defined(_M_IX86)
    volatile char* block = static_cast<volatile char*>(__builtin_alloca(blockSize));
    block[0] = 0;
    using CalleeCleans = int32_t(__stdcall*)(int32_t, int32_t);
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wcast-calling-convention"
    const CalleeCleans wrong = reinterpret_cast<CalleeCleans>(&CVelmorHid_keyClickedSendXY);
#pragma clang diagnostic pop
    const uintptr_t before = callerStack();
    wrong(99, 99);
    check(callerStack() != before, "a call of the wrong convention is seen");
#else
    (void)blockSize;
#endif
}

void frameFamily() {
    check(velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_CALLBACK, countMessage, &messages) == VELMOR_STATUS_OK,
          "velmor_SetDiagnosticOutput");
    char version[32];
    CVelmorSDK_VersionStr(version);
    check(same(version, "V_1.0.9.20250903"), "CVelmorSDK_VersionStr");
    check(CVelmorHid_Init() == 0, "CVelmorHid_Init on the simulated keyboard");
    check(CVelmorLight_Init() == 0, "CVelmorLight_Init");
    check(CVelmorXML_Init() == 0, "CVelmorXML_Init");
    check(messages > 0, "the diagnostic messages reach the callback");

    SupportInfoStu rows[2];
    int32_t total = 0;
    const int32_t status = velmor_GetSupportInfoList(rows, 2, &total);
    check((status == VELMOR_STATUS_OK || status == VELMOR_STATUS_BUFFER_TOO_SMALL) && total > 0 &&
              rows[0].Vid[0] != '\0',
          "velmor_GetSupportInfoList");
}

void deviceFamily() {
    check(CVelmorHid_OpenPath("no such keyboard") == nullptr, "CVelmorHid_OpenPath of no keyboard");
    HidDeviceInfoStu device;
    FirmwareInfoStu firmware;
    check(!CVelmorHid_GetHidAndFirmwareInfoStu("no such keyboard", &device, &firmware),
          "CVelmorHid_GetHidAndFirmwareInfoStu of no keyboard");

    // First family, through '?CVelmorHid_highPrecisionTimerInit@@YAXXZ' and
    // its siblings.
    CVelmorHid_highPrecisionTimerInit();
    CVelmorHid_highPrecisionTimerRuning(200);
    CVelmorHid_highPrecisionTimerStart();
    CVelmorHid_highPrecisionTimerStop();

    // Second family: the handles pass by value.
    HighPrecisionTimerHandles handles = {};
    CVelmorHid_highPrecisionTimerInit(&handles);
    check(handles.timer != nullptr, "the second timer family creates a timer");
    CHECK_BALANCED("CVelmorHid_highPrecisionTimerRuning", CVelmorHid_highPrecisionTimerRuning(200, handles));
    CVelmorHid_highPrecisionTimerStart(handles);
    CVelmorHid_highPrecisionTimerStop(handles);
}

void lightingFamilies() {
    ColorInfoDataStu config = {};
    config.ledModeR = 10;
    config.ledModeG = 20;
    config.ledModeB = 30;
    CHECK_BALANCED("CVelmorHid_SetKeyboardColorInfoDataStu",
                   CVelmorHid_SetKeyboardColorInfoDataStu(config, 104, "", true));
    for (int i = 0; i < 3; ++i) CVelmorHid_keyboardLightColorRuning(recordFrame);
    check(frames == 3 && firstCell.red == 10 && firstCell.level == 255, "the keyboard frame callback");

    LightColor mixed = {};
    CHECK_BALANCED("CVelmorHid_lightColorMix", mixed = CVelmorHid_lightColorMix(0, 0));
    check(mixed.red == 9 && mixed.green == 19 && mixed.blue == 29, "CVelmorHid_lightColorMix");
    check(CVelmorHid_keyClickedSendXY(6, 0) == -1, "CVelmorHid_keyClickedSendXY outside the grid");

    LightColor ripple = {-1, -1, -1};
    CHECK_BALANCED("CVelmorHid_GetCurrentRippleLightColor", ripple = CVelmorHid_GetCurrentRippleLightColor());
    check(ripple.red == 0 && ripple.green == 0 && ripple.blue == 0, "CVelmorHid_GetCurrentRippleLightColor");
    AutoRippleConfig autoRipple = {-1, -1, -1, -1, -1};
    CHECK_BALANCED("CVelmorHid_GetCurrentAutoRippleLightConfig",
                   autoRipple = CVelmorHid_GetCurrentAutoRippleLightConfig());
    check(autoRipple.row == 0 && autoRipple.blue == 0, "CVelmorHid_GetCurrentAutoRippleLightConfig");

    frames = 0;
    CVelmorHid_sideLightColorRuning(recordFrame);
    check(frames == 1, "the side frame callback");
    SideCollisionConfig collision;
    memset(&collision, 0xa5, sizeof collision);
    CHECK_BALANCED("CVelmorHid_GetSideCollisionLightRuningConfig",
                   collision = CVelmorHid_GetSideCollisionLightRuningConfig());
    check(collision.tickCount == 0 && collision.rampIncrement == 0, "CVelmorHid_GetSideCollisionLightRuningConfig");
}

void profileAndOnboardFamilies() {
    const char* path = "msvc_client_profiles.xml";
    DeleteFileA(path);
    CVelmorXML_CreateXMLFile(path);
    CVelmorXML_CreateProFileXmlParentNode(path, "1", "Game", 0);
    ProfileNodeInfoStu node;
    check(CVelmorXML_SelectProfileNodeInfo(path, "1", &node) && same(node.name, "Game"),
          "CVelmorXML_SelectProfileNodeInfo");
    CVelmorXML_SetProFileIntoSleepTimeInfo(path, "1", 5, 10);
    SleepTimeInfoStu sleep = {};
    CVelmorXML_GetProFileIntoSleepTimeInfo(path, "1", &sleep);
    check(sleep.lightSleepTime == 5 && sleep.keyboardSleepTime == 10, "the sleep times");

    static unsigned char buffer[12288];
    CVelmorXML_ProFilesDataDeal_LightConfigInfo(path, "1", buffer);
    check(CVelmorXML_IsExistenceSelectProfileNode(path, "1"), "the profile after an onboard conversion");
}

void macroFamily() {
    const char* path = "msvc_client_macros.xml";
    DeleteFileA(path);
    CVelmorXML_CreateXMLFile(path);
    CVelmorXML_CreateMacroXmlParentNode(path, "1", "Combo");
    MacroNodeStu macro = {};
    check(CVelmorXML_SelectMacroNodeStuDataInfo(path, "1", &macro) && same(macro.name, "Combo"),
          "CVelmorXML_SelectMacroNodeStuDataInfo");
    VelmorIndexName macros[4];
    int32_t total = 0;
    check(velmor_SelectMacroAllNodes(path, macros, 4, &total) == VELMOR_STATUS_OK && total == 1 &&
              same(macros[0].index, "1") && same(macros[0].name, "Combo"),
          "velmor_SelectMacroAllNodes");
}

void advancedKeysFamily() {
    const char* path = "msvc_client_advanced_keys.xml";
    DeleteFileA(path);
    CVelmorXML_SeniorKey_CreateXMLFile(path);
    CVelmorXML_SeniorKey_CreateProFileXmlParentNode(path);
    SeniorKeyInfoStu key = {};
    key.index = 3;
    key.Value4 = 44;
    bool added = false;
    CHECK_BALANCED("CVelmorXML_SeniorKey_AddInfoItem", added = CVelmorXML_SeniorKey_AddInfoItem(path, 1, key));
    check(added && CVelmorXML_SeniorKey_isInfoItemHave(path, 3), "an advanced key passed by value");
    check(CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(path, 1, 2, 3, 4), "CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo");
    DKSStrokeStu stroke = {};
    check(CVelmorXML_SeniorKey_GetDKSStrokeStuInfo(path, &stroke) && stroke.Value1 == 1 && stroke.Value4 == 4,
          "CVelmorXML_SeniorKey_GetDKSStrokeStuInfo");
}

}  // namespace

extern "C" int start() {
    checkTheMeasurementSeesAnUnbalancedCall(16);
    frameFamily();
    deviceFamily();
    lightingFamilies();
    profileAndOnboardFamilies();
    macroFamily();
    advancedKeysFamily();
    say(failures == 0 ? "every check passed\n" : "some checks failed\n");
    return failures;
}
