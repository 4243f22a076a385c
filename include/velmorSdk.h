// velmorSdk: keyboard SDK for RGB and Hall-effect gaming keyboards.
//
// The one header an application compiles against. Every export is a flat
// function; records ending in "Stu" are plain caller-owned structures whose
// text fields are fixed-width, NUL-terminated narrow strings. Containers are
// the caller's standard-library containers, so application and library must
// share one standard-library build and one heap.
//
// Each family answers only after its initialiser has run:
//   device access and timer  CVelmorHid_Init
//   lighting                 CVelmorLight_Init
//   profile and macro store  CVelmorXML_Init
// Until then its exports return their "not enabled" value (-1, false, null,
// or nothing) and touch nothing.
#ifndef VELMOR_SDK_H
#define VELMOR_SDK_H

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// hidapi's device handle, declared exactly as hidapi declares it, so that an
// application needs no hidapi header of its own.
struct hid_device_;
typedef struct hid_device_ hid_device;

// ---------------------------------------------------------------------------
// Platform: export attribute and platform handles
// ---------------------------------------------------------------------------

#ifdef _WIN32
#ifdef VELMOR_BUILDING_SDK
#define VELMOR_API __declspec(dllexport)
#else
#define VELMOR_API __declspec(dllimport)
#endif

// A HANDLE of the keyboard's HID device, opened by the application with
// CreateFile for reading and writing, without FILE_FLAG_OVERLAPPED: each
// WriteFile sends one 64-byte report, each ReadFile waits for one.
typedef void* PlatformFileHandle;

// A Winsock SOCKET.
typedef uintptr_t PlatformSocket;
#else
#define VELMOR_API __attribute__((visibility("default")))

// A file descriptor of the keyboard's HID device node (for instance
// /dev/hidrawN opened O_RDWR): each write sends one 64-byte report, each read
// returns one.
typedef int PlatformFileHandle;

// A socket descriptor.
typedef int PlatformSocket;
#endif

// ---------------------------------------------------------------------------
// Device tables
// ---------------------------------------------------------------------------

struct SupportInfoStu {
    char hidType[64];
    char addTime[64];
    char Vid[16];
    char Pid[16];
    int32_t type;
    char nucName[128];
};

struct HidInfoStu {
    char hidType[64];
    char addTime[64];
    int32_t transparentImg;
    int32_t SizeWidth;
    int32_t SizeHeight;
    int32_t LanguageNum;
    char hidName[128];
    int32_t keyNum;
    char productName[128];
    char likeName[128];
};

// ---------------------------------------------------------------------------
// Device enumeration, information query, firmware upgrade
// ---------------------------------------------------------------------------

struct HidDeviceInfoStu {
    int32_t vid;
    int32_t pid;
    char path[256];
    char manufacturer[64];
    char product[64];
    char hidName[128];
    char nucName[128];
    int32_t type;
    int32_t deviceInfoByte;
};

struct FirmwareInfoStu {
    char nucPart1[64];
    char nucPart2[64];
    char nucPart3[64];
    char nucPart4[64];
    char hidName[64];
    char reserved[64];
    char infoField6[64];
    char buildTime[64];
    char path[256];
    char infoField6Copy[64];
};

// Called after every firmware data report written, with the packet count and
// the number written so far; the result is not used.
typedef int (*FirmwareProgressCallback)(int total, int done);

// ---------------------------------------------------------------------------
// Lighting records
// ---------------------------------------------------------------------------

// One light configuration; the profile store keeps the same fields under the
// same names.
struct ColorInfoDataStu {
    int32_t ledKeyboardOrSide;
    int32_t ledType;  // effect type; any unknown value selects no effect
    int32_t ledBrightness;
    int32_t ledSpeed;
    int32_t ledModeR;
    int32_t ledModeG;
    int32_t ledModeB;
    int32_t ledBgR;
    int32_t ledBgG;
    int32_t ledBgB;
    int32_t ledDirection;  // 6 is stored as 0, 7 as 1
    int32_t ledModeType;   // 0 single colour, anything else multicolour
    int32_t ledOpenOrClose;
    int32_t ledUpdate;
};

// One LED's state in the lighting engine.
struct LightCell {
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t red2;
    int32_t green2;
    int32_t blue2;
    int32_t level;        // 0-255, weight of the colour against the background
    int32_t phase;        // 0 idle, 1 rising, 2 falling
    int32_t step;
    int32_t meter;
    int32_t rippleStart;  // 1 in cell 0 when an automatic ripple started
};

// Receives the first cell of the engine's buffer: 132 keyboard cells (6 rows
// of 22, row by row) or 60 side cells. The result is ignored.
typedef int (*LightFrameCallback)(LightCell* cells);

struct LightColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// Origin and colour of the automatic ripple started last.
struct AutoRippleConfig {
    int32_t row;
    int32_t column;
    int32_t red;
    int32_t green;
    int32_t blue;
};

struct SideCollisionConfig {
    uint8_t tickCounterLow;
    uint8_t tickCount;
    uint8_t position;
    uint8_t inward;  // 0 or 1
    uint8_t rampIncrement;
};

// ---------------------------------------------------------------------------
// Profile store records
// ---------------------------------------------------------------------------

struct ProfileNodeInfoStu {
    char index[8];
    char name[128];
    char proFileAppName[256];
    char proFileAppIco[256];
};

struct KeyEventInfoStu {
    char keyCode[16];
    char keyChar[64];
    char operateType[8];
    char repeatNum[8];
    char mode[8];
    char Value[256];
};

struct FunctionInfoStu {
    char feature1[8];
    char feature2[8];
    char feature3[8];
    char feature4[256];
};

struct CustomLightItemStu {
    char keyCode[16];
    char codeName[64];
    int32_t indexX;  // row 0-5
    int32_t indexY;  // column 0-21
    int32_t colorR;
    int32_t colorG;
    int32_t colorB;
    int32_t transparentNum;
};

struct CustomLightNodeStu {
    char index[16];
    char name[64];
    char isUsing[16];
    int32_t usingFlagIndex;  // slot 0 or 1 in use; -1 none
};

struct DesktopAreaInfoStu {
    int32_t AreaInfoPosX;
    int32_t AreaInfoPosY;
    int32_t AreaInfoSizeW;
    int32_t AreaInfoSizeH;
};

struct HardwareSensingInfoStu {
    int32_t ModelTypeNum;
    int32_t NormalRangeStart;
    int32_t NormalRangeEnd;
    int32_t NormalColorR;
    int32_t NormalColorG;
    int32_t NormalColorB;
    int32_t OrangeRangeStart;
    int32_t OrangeRangeEnd;
    int32_t OrangeColorR;
    int32_t OrangeColorG;
    int32_t OrangeColorB;
    int32_t RedRangeStart;
    int32_t RedRangeEnd;
    int32_t RedColorR;
    int32_t RedColorG;
    int32_t RedColorB;
};

struct SleepTimeInfoStu {
    int32_t lightSleepTime;
    int32_t keyboardSleepTime;
};

// ---------------------------------------------------------------------------
// Macro and advanced-key store records
// ---------------------------------------------------------------------------

// One macro event.
struct KeyOrMouseEventStu {
    char mark[64];
    char delay[16];
    char type[16];     // "key" or "mouse"
    char keyCode[16];  // key code, or 513-520 for mouse buttons
    char codeName[64];
    char operateExplain[64];  // "down" or "up"
};

struct MacroNodeStu {
    int32_t index;
    char name[256];
};

struct SeniorKeyInfoStu {
    int32_t index;
    char name[256];
    int32_t keyType;  // 1 DKS, 2 MT, 3 TGL; only filled when reading
    char keyCode1[16];
    char keyCode2[16];
    char keyCode3[16];
    char keyCode4[16];
    int32_t K1A;
    int32_t K2A;
    int32_t K3A;
    int32_t K4A;
    int32_t K1B;
    int32_t K2B;
    int32_t K3B;
    int32_t K4B;
    int32_t K1C;
    int32_t K2C;
    int32_t K3C;
    int32_t K4C;
    int32_t K1D;
    int32_t K2D;
    int32_t K3D;
    int32_t K4D;
    int32_t Value1;
    int32_t Value2;
    int32_t Value3;
    int32_t Value4;
    int32_t ValueTime;
    int32_t status;
};

struct DKSStrokeStu {
    int32_t Value1;
    int32_t Value2;
    int32_t Value3;
    int32_t Value4;
};

// Block handed by value to CVelmorXML_OnboardEditMacroWriteDeal; not read.
struct OnboardMacroOpaqueBlock {
    uint8_t bytes[5224];
};

struct TriggerDataInfoStu {
    int32_t keyCodeNum;
    int32_t indexX;
    int32_t indexY;
    int32_t type;
    int32_t strengthPressNum;
    int32_t strengthReleaseNum;
    int32_t quickTriggerPressNum;
    int32_t quickTriggerReleaseNum;
};

struct SnapTapStu {
    int32_t bindingIndex;
    char indexName[128];
    int32_t functionStatus;
    int32_t type;
    int32_t key1Code;
    char key1Name[64];
    int32_t key2Code;
    char key2Name[64];
};

struct PosEventItemStu {
    int32_t mark;
    int32_t fnIndex;
    int32_t type;
    int32_t keyCode;
    int32_t position;  // slot in the list; set by CVelmorXML_POS_SelectAllEvents_128Bit only
};

// ---------------------------------------------------------------------------
// High-precision timer
// ---------------------------------------------------------------------------

struct HighPrecisionTimer {
    uint32_t timerId;  // id of the running periodic tick; 0 when none
    bool running;
    PlatformSocket socket;
};

struct HighPrecisionTimerHandles {
    HighPrecisionTimer* timer;  // null when creating the timer failed
    PlatformSocket socket;
};

// First family: one timer kept inside the library. These have C++ linkage so
// that they overload the plain-named second family below.
VELMOR_API void CVelmorHid_highPrecisionTimerInit();
VELMOR_API void CVelmorHid_highPrecisionTimerRuning(uint32_t microseconds);
VELMOR_API void CVelmorHid_highPrecisionTimerStart();
VELMOR_API void CVelmorHid_highPrecisionTimerStop();

extern "C" {

// ---------------------------------------------------------------------------
// Library frame
// ---------------------------------------------------------------------------

// Writes "V_1.0.9.20250903" and its NUL (17 bytes) into buffer.
VELMOR_API void CVelmorSDK_VersionStr(char* buffer);

VELMOR_API int32_t CVelmorHid_Init();
VELMOR_API int32_t CVelmorLight_Init();
VELMOR_API int32_t CVelmorXML_Init();

// ---------------------------------------------------------------------------
// Device access
// ---------------------------------------------------------------------------

VELMOR_API void CVelmorHid_GetSupportInfoList(std::list<SupportInfoStu>& out);
VELMOR_API void CVelmorHid_GetHidInfoStuMapList(std::map<std::string, HidInfoStu>& out);
VELMOR_API bool CVelmorXML_IsSupportHid();

VELMOR_API void CVelmorHid_GetHidInfoList(std::list<std::string>& paths);
VELMOR_API hid_device* CVelmorHid_OpenPath(const char* path);
VELMOR_API int32_t CVelmorHid_SetNonblocking(hid_device* dev, int32_t nonblock);
VELMOR_API int32_t CVelmorHid_Close(hid_device* dev);

VELMOR_API int32_t CVelmorHid_HidReadBuff(hid_device* dev, unsigned char* buffer);
VELMOR_API int32_t CVelmorHid_HidWriteBuff(hid_device* dev, const unsigned char* report, const char* path);

VELMOR_API bool CVelmorHid_GetHidAndFirmwareInfoStu(const char* path, HidDeviceInfoStu* device,
                                                    FirmwareInfoStu* firmware);

VELMOR_API int32_t CVelmorHid_FirmwareUpgrade(PlatformFileHandle deviceHandle, const char* imagePath,
                                              int32_t imageSize, bool firstPacketMark, int32_t finishMode,
                                              FirmwareProgressCallback progress);

// Second timer family: the caller keeps the handles.
VELMOR_API void CVelmorHid_highPrecisionTimerInit(HighPrecisionTimerHandles* out);
VELMOR_API void CVelmorHid_highPrecisionTimerRuning(uint32_t microseconds, HighPrecisionTimerHandles handles);
VELMOR_API void CVelmorHid_highPrecisionTimerStart(HighPrecisionTimerHandles handles);
VELMOR_API void CVelmorHid_highPrecisionTimerStop(HighPrecisionTimerHandles handles);

// ---------------------------------------------------------------------------
// Key name table and key matrix
// ---------------------------------------------------------------------------

// Replaces the key name table with a copy of table (store family enabled only).
VELMOR_API void CVelmorXML_KeyboardKeyCodeAndCharacterListMapInit(std::map<int32_t, std::string> table);
// Replaces the 6 x 22 key matrix with the 132 codes at matrix, row after row.
VELMOR_API void CVelmorXML_KeyboardKeyCodeMatrixInit(const int32_t* matrix);

// ---------------------------------------------------------------------------
// Lighting configuration
// ---------------------------------------------------------------------------

VELMOR_API void CVelmorHid_SetKeyboardColorInfoDataStu(ColorInfoDataStu config, int32_t keyCount,
                                                       const char* modelName, bool sideLightOn);
// Keeps the key count, model name and side-light switch of the last full set.
VELMOR_API void CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(ColorInfoDataStu config);
// reserved is ignored; sideLeds becomes the side LED list (at most 60 entries).
VELMOR_API void CVelmorHid_SetSideColorInfoDataStu(ColorInfoDataStu config, int32_t reserved,
                                                   std::list<int32_t> sideLeds);
// Keeps the side LED list.
VELMOR_API void CVelmorHid_SetSideColorInfoDataStuHaveChanged(ColorInfoDataStu config);

// ---------------------------------------------------------------------------
// Keyboard frame and effects input
// ---------------------------------------------------------------------------

// Advances the keyboard effect one step, then calls frame with the 132 cells.
VELMOR_API void CVelmorHid_keyboardLightColorRuning(LightFrameCallback frame);
// Displayable colour of the cell at row 0-5, column 0-21; black when not enabled.
VELMOR_API LightColor CVelmorHid_lightColorMix(int32_t row, int32_t column);
// 0 when the press was taken; -1 when not enabled or outside the grid.
VELMOR_API int32_t CVelmorHid_keyClickedSendXY(int32_t row, int32_t column);
// Sets the sensing meter's bar; -1 when not enabled, otherwise undefined.
VELMOR_API int32_t CVelmorHid_HardwareSensingStatus(int32_t level);
// Colour of the current ripple; black when none. Tests no flag.
VELMOR_API LightColor CVelmorHid_GetCurrentRippleLightColor();
// Clears the automatic-ripple flag. Tests no flag.
VELMOR_API AutoRippleConfig CVelmorHid_GetCurrentAutoRippleLightConfig();

// ---------------------------------------------------------------------------
// Side light
// ---------------------------------------------------------------------------

// Advances the side effect one step (when the side light is switched on),
// then calls frame with the 60 side cells.
VELMOR_API void CVelmorHid_sideLightColorRuning(LightFrameCallback frame);
// State written by the last side-collision frame. Tests no flag.
VELMOR_API SideCollisionConfig CVelmorHid_GetSideCollisionLightRuningConfig();

// ---------------------------------------------------------------------------
// Profile file
// ---------------------------------------------------------------------------

VELMOR_API void CVelmorXML_CreateXMLFile(const char* path);
// The root's profileIndex; 1 when missing, -1 when not enabled.
VELMOR_API int32_t CVelmorXML_GetCreateXMLFileProfileIndex(const char* path);
VELMOR_API void CVelmorXML_ModifyXMLFileProfileIndex(const char* path, int32_t profileIndex);
// templateKind 1 adds linkStatus to light1 and light2.
VELMOR_API void CVelmorXML_CreateProFileXmlParentNode(const char* path, const char* index, const char* name,
                                                      int32_t templateKind);
// Fills (index, name) pairs.
VELMOR_API void CVelmorXML_SelectProFileAllNodes(const char* path,
                                                 std::vector<std::pair<std::string, std::string>>& profiles);
VELMOR_API bool CVelmorXML_SelectProfileNodeInfo(const char* path, const char* key, ProfileNodeInfoStu* info);
VELMOR_API void CVelmorXML_ModifyProfileNodeInfo(const char* path, const char* key, const char* name);
VELMOR_API bool CVelmorXML_IsExistenceSelectProfileNode(const char* path, const char* key);
VELMOR_API void CVelmorXML_DeleteProFileSelectedNode(const char* path, const char* key);
// True when the copy was appended to the destination.
VELMOR_API bool CVelmorXML_ProFileExport(const char* sourcePath, const char* destinationPath, const char* key,
                                         bool renumber);
VELMOR_API bool CVelmorXML_ProFileImport(const char* destinationPath, const char* sourcePath, const char* key);

// ---------------------------------------------------------------------------
// Key bindings
// ---------------------------------------------------------------------------

VELMOR_API void CVelmorXML_AddProFileMacroWithKeyInfoItem(const char* path, const char* key, const char* keyCode,
                                                          const char* keyChar, const char* operateType,
                                                          const char* repeatNum, const char* mode,
                                                          const char* Value);
VELMOR_API void CVelmorXML_AddProFileMacroWithKeyInfoItemStu(const char* path, const char* key,
                                                             const KeyEventInfoStu* item);
VELMOR_API void CVelmorXML_DeleteProFileMacroWithKeyInfoItem(const char* path, const char* key,
                                                             const char* keyCode);
VELMOR_API void CVelmorXML_SelectProFileKeyOperateInfo(const char* path, const char* key, const char* keyCode,
                                                       KeyEventInfoStu* item);
VELMOR_API void CVelmorXML_ProFileKeyInfoSelectAll(const char* path, const char* key,
                                                   std::list<std::string>& keyCodes);
VELMOR_API bool CVelmorXML_IsProFileCurrentKeyLinkCustomEvent(const char* path, const char* key,
                                                              const char* keyCode);
// Number of bound keys with this operateType; 0 on failure.
VELMOR_API int32_t CVelmorXML_GetProFileBindingEventKeysNum(const char* path, const char* key,
                                                            const char* operateType);
// Number of keys bound to macro Value; -1 on failure. unused is not read.
VELMOR_API int32_t CVelmorXML_GetProFileValueNum(const char* path, const char* key, const char* unused,
                                                 const char* Value);
VELMOR_API void CVelmorXML_AddProFileBindMacroItem(const char* path, const char* key,
                                                   std::list<KeyOrMouseEventStu> events, const char* macroIndex,
                                                   const char* macroName);
VELMOR_API void CVelmorXML_DeleteProFileBindMacroNode(const char* path, const char* key, const char* macroKey);
// Appends the bound macro's events; unused is not read.
VELMOR_API void CVelmorXML_ProFileMacroWithKeyInfoSelectAll(const char* path, const char* key,
                                                            const char* macroKey, const char* unused,
                                                            std::list<KeyOrMouseEventStu>& events);
VELMOR_API void CVelmorXML_AddProFileFunctionInfo(const char* path, const char* key, const char* feature1,
                                                  const char* feature2, const char* feature3,
                                                  const char* feature4);
VELMOR_API void CVelmorXML_GetProFileFunctionInfo(const char* path, const char* key, FunctionInfoStu* info);

// ---------------------------------------------------------------------------
// Light settings
// ---------------------------------------------------------------------------

// group 0-2 selects light0-light2 and is also written as ledKeyboardOrSide.
VELMOR_API void CVelmorXML_AddProFileLightInfoItem(const char* path, const char* key, int32_t group,
                                                   int32_t ledType, int32_t ledBrightness, int32_t ledSpeed,
                                                   int32_t ledModeR, int32_t ledModeG, int32_t ledModeB,
                                                   int32_t ledBgR, int32_t ledBgG, int32_t ledBgB,
                                                   int32_t ledDirection, int32_t ledModeType,
                                                   int32_t ledOpenOrClose, int32_t ledUpdate);
// Changes the first item of the group whose ledType is matchLedType.
VELMOR_API void CVelmorXML_ModifyProFileLightInfoItem(const char* path, const char* key, int32_t group,
                                                      int32_t matchLedType, int32_t ledKeyboardOrSide,
                                                      int32_t ledType, int32_t ledBrightness, int32_t ledSpeed,
                                                      int32_t ledModeR, int32_t ledModeG, int32_t ledModeB,
                                                      int32_t ledBgR, int32_t ledBgG, int32_t ledBgB,
                                                      int32_t ledDirection, int32_t ledModeType,
                                                      int32_t ledOpenOrClose, int32_t ledUpdate);
VELMOR_API bool CVelmorXML_IsProFileAlreadyHaveLightInfo(const char* path, const char* key, int32_t group,
                                                         int32_t ledType);
VELMOR_API bool CVelmorXML_SelectProfileColorDataInfo(const char* path, const char* key, int32_t group,
                                                      int32_t ledType, ColorInfoDataStu* config);
VELMOR_API void CVelmorXML_ModifyProFileLightSynchronizeStatus(const char* path, const char* key, int32_t value);
// SynchronizeStatus of light0; 0 when not enabled or not found.
VELMOR_API int32_t CVelmorXML_SelectProFileLightSynchronizeStatus(const char* path, const char* key);
VELMOR_API void CVelmorXML_ModifyProFileLightTypeRuningStatus(const char* path, const char* key, int32_t value);
// ledOpenOrClose of light0; -1 when not enabled, 0 when not found.
VELMOR_API int32_t CVelmorXML_SelectProFileLightTypeRuningStatus(const char* path, const char* key);
VELMOR_API void CVelmorXML_ModifyProFileMouseLightUsingIndex(const char* path, const char* key, int32_t group,
                                                             int32_t value);
// usingIndex of the group; -1 when not enabled, 1 when not found.
VELMOR_API int32_t CVelmorXML_SelectProFileMouseLightTypeUsingIndex(const char* path, const char* key,
                                                                    int32_t group);

// ---------------------------------------------------------------------------
// Custom lights
// ---------------------------------------------------------------------------

// The bool results of this group are true when the file was written.
VELMOR_API bool CVelmorXML_AddProFileCustomLightNode(const char* path, const char* profileIndex,
                                                     const char* customIndex, const char* name,
                                                     const char* isUsing, int32_t usingFlagIndex);
VELMOR_API void CVelmorXML_AddProFileCustomLightDataInfo(const char* path, const char* profileIndex,
                                                         const char* customIndex, CustomLightItemStu item);
// Removes the custom light's colour items.
VELMOR_API bool CVelmorXML_ClearProFileCustomLightNode(const char* path, const char* profileIndex,
                                                       const char* customIndex);
VELMOR_API bool CVelmorXML_DeleteProFileCustomLightNode(const char* path, const char* profileIndex,
                                                        const char* customIndex);
VELMOR_API bool CVelmorXML_ModifyProFileCustomLightNodeName(const char* path, const char* profileIndex,
                                                            const char* customIndex, const char* name);
VELMOR_API bool CVelmorXML_ModifyProFileCustomLightNodeUsingStatus(const char* path, const char* profileIndex,
                                                                   const char* customIndex, const char* isUsing,
                                                                   int32_t usingFlagIndex);
VELMOR_API bool CVelmorXML_IsExistenceSelectCustomLightNode(const char* path, const char* profileIndex,
                                                            const char* customIndex);
// Index of the first custom light in use; -1 when none or on failure.
VELMOR_API int32_t CVelmorXML_FindCustomIndex(const char* path, const char* profileIndex);
VELMOR_API void CVelmorXML_SelectProFileCustomLightAllNodes(const char* path, const char* profileIndex,
                                                            std::list<CustomLightNodeStu>& nodes);
VELMOR_API void CVelmorXML_ProFileCustomLightInfoSelectAll(const char* path, const char* profileIndex,
                                                           const char* customIndex,
                                                           std::list<CustomLightItemStu>& items);
// Items of the custom light in use in slot ("0" or "1").
VELMOR_API void CVelmorXML_ProFileCustomLightInfoSelectAll_Using(const char* path, const char* profileIndex,
                                                                 const char* slot,
                                                                 std::list<CustomLightItemStu>& items);
VELMOR_API void CVelmorXML_XmlCustomLightInfoSelectAll(const char* path, const char* key,
                                                       std::list<CustomLightItemStu>& items);

// ---------------------------------------------------------------------------
// Expand light
// ---------------------------------------------------------------------------

// True when expandLight exists already or was added and written.
VELMOR_API bool CVelmorXML_ExpandLight_CreateDataInfoNode(const char* path, const char* key);
VELMOR_API bool CVelmorXML_ExpandLight_DesktopAreaColorCollectAbout_IsExistenceNode(const char* path,
                                                                                   const char* key);
VELMOR_API bool CVelmorXML_ExpandLight_HardwareSensingAbout_IsExistenceNode(const char* path, const char* key);
// True when the element was replaced.
VELMOR_API bool CVelmorXML_ExpandLight_AddProfileDesktopAreaColorCollectDataInfo(
    const char* path, const char* key, int32_t AreaInfoPosX, int32_t AreaInfoPosY, int32_t AreaInfoSizeW,
    int32_t AreaInfoSizeH);
// True when the element was replaced.
VELMOR_API bool CVelmorXML_ExpandLight_AddProfileHardwareSensingInfoDataInfo(
    const char* path, const char* key, int32_t ModelTypeNum, int32_t NormalRangeStart, int32_t NormalRangeEnd,
    int32_t NormalColorR, int32_t NormalColorG, int32_t NormalColorB, int32_t OrangeRangeStart,
    int32_t OrangeRangeEnd, int32_t OrangeColorR, int32_t OrangeColorG, int32_t OrangeColorB,
    int32_t RedRangeStart, int32_t RedRangeEnd, int32_t RedColorR, int32_t RedColorG, int32_t RedColorB);
VELMOR_API bool CVelmorXML_ExpandLight_SelectProfileDesktopAreaColorCollectDataInfo(const char* path,
                                                                                   const char* key,
                                                                                   DesktopAreaInfoStu* info);
VELMOR_API bool CVelmorXML_ExpandLight_SelectProfileHardwareSensingInfoDataInfo(const char* path,
                                                                               const char* key,
                                                                               HardwareSensingInfoStu* info);

// ---------------------------------------------------------------------------
// Onboard conversion
// ---------------------------------------------------------------------------

// Each writes one region of the keyboard's configuration buffer (at least
// 12288 bytes) into the profile named by its index text.
VELMOR_API void CVelmorXML_ProFilesDataDeal_CustomEventKey(const char* path, const char* key,
                                                           const unsigned char* buffer);
VELMOR_API void CVelmorXML_ProFilesDataDeal_MacrosDataInfo(const char* path, const char* key,
                                                           const unsigned char* buffer);
VELMOR_API void CVelmorXML_ProFilesDataDeal_CustomLightRGB(const char* path, const char* key,
                                                           const unsigned char* buffer);
VELMOR_API void CVelmorXML_ProFilesDataDeal_LightConfigInfo(const char* path, const char* key,
                                                            const unsigned char* buffer);

// ---------------------------------------------------------------------------
// Sleep time
// ---------------------------------------------------------------------------

VELMOR_API void CVelmorXML_GetProFileIntoSleepTimeInfo(const char* path, const char* key, SleepTimeInfoStu* info);
VELMOR_API void CVelmorXML_SetProFileIntoSleepTimeInfo(const char* path, const char* key, int32_t lightSleepTime,
                                                       int32_t keyboardSleepTime);

// ---------------------------------------------------------------------------
// Macro file
// ---------------------------------------------------------------------------

VELMOR_API void CVelmorXML_CreateMacroXmlParentNode(const char* path, const char* index, const char* name);
// The bool results of this group are true when the macro was found.
VELMOR_API bool CVelmorXML_AddKeyOrMouseEventItem(const char* path, std::list<KeyOrMouseEventStu> events,
                                                  const char* key);
VELMOR_API bool CVelmorXML_DeleteEventItem(const char* path, const char* key, const char* mark);
VELMOR_API bool CVelmorXML_UpdateEventItem(const char* path, const char* key, const char* mark,
                                           int32_t occurrence, KeyOrMouseEventStu event);
VELMOR_API void CVelmorXML_MacroEventItemUpOrDownOperate(const char* path, const char* index, const char* mark,
                                                         int32_t direction, int32_t occurrence);
// Appends to events.
VELMOR_API bool CVelmorXML_SelectAllKeyOrMouseEvent(const char* path, const char* key,
                                                    std::list<KeyOrMouseEventStu>* events);
// True when a macro was removed.
VELMOR_API bool CVelmorXML_DeleteMacroNode(const char* path, const char* key);
VELMOR_API bool CVelmorXML_ModifyMacroNodeName(const char* path, const char* key, const char* name);
// Replaces macros with (index, name) pairs.
VELMOR_API void CVelmorXML_SelectMacroAllNodes(const char* path,
                                               std::vector<std::pair<std::string, std::string>>* macros);
VELMOR_API bool CVelmorXML_SelectMacroNodeStuDataInfo(const char* path, const char* key, MacroNodeStu* node);
VELMOR_API bool CVelmorXML_IsExistenceSelectMacroNode(const char* path, const char* key);
// Another name of CVelmorXML_IsExistenceSelectMacroNode.
VELMOR_API bool CVelmorXML_IsExistenceSelectMacroNodeLikeName(const char* path, const char* key);

// ---------------------------------------------------------------------------
// Advanced keys
// ---------------------------------------------------------------------------

VELMOR_API void CVelmorXML_SeniorKey_CreateXMLFile(const char* path);
VELMOR_API void CVelmorXML_SeniorKey_CreateProFileXmlParentNode(const char* path);
// kind: 1 DKS, 2 MT, 3 TGL; info.keyType is not read.
VELMOR_API bool CVelmorXML_SeniorKey_AddInfoItem(const char* path, int32_t kind, SeniorKeyInfoStu info);
VELMOR_API bool CVelmorXML_SeniorKey_ModifyInfoItem(const char* path, int32_t kind, SeniorKeyInfoStu info);
VELMOR_API bool CVelmorXML_SeniorKey_DeleteInfoItem(const char* path, int32_t kind, int32_t index);
// Appends to keys; true when all three sections were found.
VELMOR_API bool CVelmorXML_SeniorKey_SelectAllInfoItem(const char* path, std::list<SeniorKeyInfoStu>* keys);
VELMOR_API bool CVelmorXML_SeniorKey_isInfoItemHave(const char* path, int32_t index);
VELMOR_API bool CVelmorXML_SeniorKey_GetDKSStrokeStuInfo(const char* path, DKSStrokeStu* stroke);
VELMOR_API bool CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(const char* path, int32_t Value1, int32_t Value2,
                                                            int32_t Value3, int32_t Value4);

// ---------------------------------------------------------------------------
// Onboard macro
// ---------------------------------------------------------------------------

// Replaces block with the 248-byte onboard macro block of events (at most 62),
// one element per byte. unused is not read.
VELMOR_API void CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock unused,
                                                     const std::list<KeyOrMouseEventStu>* events,
                                                     std::list<int32_t>* block);

// ---------------------------------------------------------------------------
// Analog trigger
// ---------------------------------------------------------------------------

VELMOR_API void CVelmorXML_AxisTriggerData_CreateXmlParentNode(const char* path, const char* index,
                                                               const char* name);
// True when the set was found.
VELMOR_API bool CVelmorXML_AxisTriggerData_AddDataInfoItem(const char* path, std::list<TriggerDataInfoStu> items,
                                                           const char* index);
// True when the key was found in the set and changed.
VELMOR_API bool CVelmorXML_AxisTriggerData_ModifyNode(const char* path, const char* index, int32_t keyCodeNum,
                                                      int32_t indexX, int32_t indexY, int32_t type,
                                                      int32_t strengthPressNum, int32_t strengthReleaseNum,
                                                      int32_t quickTriggerPressNum,
                                                      int32_t quickTriggerReleaseNum);
VELMOR_API bool CVelmorXML_AxisTriggerData_DeleteNode(const char* path, const char* index);
// Empties the set.
VELMOR_API bool CVelmorXML_AxisTriggerData_CleanNode(const char* path, const char* index);
// Appends to items.
VELMOR_API bool CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo(const char* path, const char* index,
                                                                 std::list<TriggerDataInfoStu>* items);

// ---------------------------------------------------------------------------
// SnapTap
// ---------------------------------------------------------------------------

// Another name of CVelmorXML_SeniorKey_CreateXMLFile.
VELMOR_API void CVelmorXML_SnapTap_CreateXMLFile(const char* path);
// True when the file was written.
VELMOR_API bool CVelmorXML_SnapTap_CreateNode(const char* path, SnapTapStu pair);
// Finds the pair by pair.bindingIndex.
VELMOR_API bool CVelmorXML_SnapTap_ModifyNode(const char* path, SnapTapStu pair);
VELMOR_API bool CVelmorXML_SnapTap_DeleteNode(const char* path, int32_t bindingIndex);
VELMOR_API bool CVelmorXML_SnapTap_IsExistenceNode(const char* path, int32_t bindingIndex);
// Appends to pairs; true when the file was read.
VELMOR_API bool CVelmorXML_SnapTap_SelectAllNodes(const char* path, std::list<SnapTapStu>* pairs);

// ---------------------------------------------------------------------------
// Layered events
// ---------------------------------------------------------------------------

VELMOR_API void CVelmorXML_POS_CreateXmlParentNode_128Bit(const char* path, const char* index, const char* name);
VELMOR_API void CVelmorXML_POS_CreateXmlParentNode_Layer(const char* path, const char* index, const char* name);
VELMOR_API void CVelmorXML_POS_AddEventItem_128Bit_AddItem(const char* path, int32_t parentIndex, int32_t mark,
                                                           int32_t fnIndex, int32_t type, int32_t keyCode);
// Appends the parent's items (position left unset); true when the parent was found.
VELMOR_API bool CVelmorXML_POS_InsertSelectAllEvents_128Bit(const char* path, int32_t parentIndex,
                                                            std::list<PosEventItemStu>* items);
// Appends the first parent's items of fnIndex with their positions; true when
// the file has a first parent.
VELMOR_API bool CVelmorXML_POS_SelectAllEvents_128Bit(const char* path, int32_t fnIndex,
                                                      std::list<PosEventItemStu>* items);
// Highest mark in use; 0 when none, -1 on failure.
VELMOR_API int32_t CVelmorXML_POS_QueryLastMarkNum_128Bit(const char* path, int32_t fnIndex, int32_t mode);
// Removes the first parent's items with this mark; true when the file has a first parent.
VELMOR_API bool CVelmorXML_DeleteEventItem_128Bit_DelItem(const char* path, int32_t mark);

}  // extern "C"

#endif  // VELMOR_SDK_H
