/// \file velmorSdk.h
/// velmorSdk: keyboard SDK for RGB and Hall-effect gaming keyboards.
///
/// The one header an application compiles against, from C++ or from C. Every
/// export is a flat function; records ending in "Stu" are plain caller-owned
/// structures whose text fields are fixed-width, NUL-terminated narrow strings.
///
/// Texts and types as other languages marshal them:
/// - The store's texts (names, key codes, values of the profile and macro
///   files) are UTF-8, as the files hold them. A text longer than its record
///   field is cut at the last whole UTF-8 character that fits, never inside
///   one, and always NUL-terminated.
/// - Paths are narrow strings as the system's narrow file calls take them:
///   bytes on Linux, the ANSI code page on Windows.
/// - Texts from the keyboard (its USB strings, identity and build time) are
///   its bytes: each UTF-16 unit of a USB string keeps its low 8 bits, so
///   ASCII arrives as it is.
/// - bool is C's one-byte bool (_Bool): a .NET caller marshals it as one byte
///   (UnmanagedType.U1), not as the four-byte Win32 BOOL.
///
/// Each family answers only after its initialiser has run:
///   device access and timer  CVelmorHid_Init
///   lighting                 CVelmorLight_Init
///   profile and macro store  CVelmorXML_Init
/// Until then its exports return their "not enabled" value (-1, false, null,
/// or nothing) and touch nothing.
///
/// Two interfaces share this header:
/// - The C++ interface: 23 exports take or fill the caller's standard-library
///   containers, and the first timer family has C++ linkage. Application and
///   library must then share one standard-library build and one heap, so
///   these are declared only for C++ built with the standard library the
///   library is built with (see VELMOR_CONTAINER_EXPORTS).
/// - Everything else, the records, callback and handle types, the named
///   constants and the C forms (prefix velmor_) is plain C and serves every
///   compiler and language.
///
/// The C forms. Each container export has a C form named velmor_ and the rest
/// of its name, which runs the same code with plain C types, on one pattern:
/// - A list the library fills is the caller's array and its capacity, then a
///   pointer that receives the total. The call writes at most capacity items,
///   from the first element of the array (it never appends), and sets *total
///   to the number of items there are. An array of NULL with capacity 0 asks
///   for the total alone. A string list becomes an array of fixed-width text
///   records, a map an array of records with the key in a field of its own.
/// - A list the caller hands in is a pointer and a count (NULL and 0 for an
///   empty list).
/// - The result is a VelmorStatus. The items written and *total are valid
///   with any status but VELMOR_STATUS_NOT_ENABLED, VELMOR_STATUS_BAD_ARGUMENT,
///   VELMOR_STATUS_OUT_OF_MEMORY and VELMOR_STATUS_FAILED, after which *total
///   is 0 (when total is not NULL). A read that does not find what it looks
///   for reports VELMOR_STATUS_NOT_FOUND, with the items it did read; a change
///   that does not reach the file reports VELMOR_STATUS_NOT_WRITTEN.
/// - No C++ exception leaves a C form; memory exhaustion becomes
///   VELMOR_STATUS_OUT_OF_MEMORY.
/// - Texts are passed on as the C++ twin takes them: NULL reads as a missing
///   file or record, never as a bad argument.
///
/// The status of the last call. Every export, of both interfaces, leaves a
/// ::VelmorStatus for the calling thread, which velmor_LastStatus() returns
/// and velmor_StatusText() puts in words; each thread has its own. It adds
/// to what an export returns and changes none of it: a call that returns
/// nothing, or false alike for "no" and "failed", can be told apart by it.
/// A C form's status is the status it returns. What each family's exports
/// can set, besides VELMOR_STATUS_OK:
/// - every family: VELMOR_STATUS_NOT_ENABLED before its initialiser (not the
///   initialisers, the version, the diagnostic switch, CVelmorXML_IsSupportHid
///   or the three lighting readers, which always answer),
///   VELMOR_STATUS_OUT_OF_MEMORY and VELMOR_STATUS_FAILED (see below);
/// - device access and timer: VELMOR_STATUS_BAD_ARGUMENT for a NULL pointer,
///   a report the layer refuses or an image size out of range;
///   VELMOR_STATUS_NOT_FOUND for a firmware image that cannot be read;
///   VELMOR_STATUS_FAILED for an interface that cannot be opened, read or
///   written, a keyboard that does not answer, an upgrade step that failed,
///   a timer that cannot be made or a wait that failed, and a HID layer that
///   cannot start (CVelmorHid_Init);
/// - lighting: VELMOR_STATUS_BAD_ARGUMENT for a cell outside the 6 x 22 grid;
/// - profile and macro store: VELMOR_STATUS_BAD_ARGUMENT for a NULL record or
///   list pointer; VELMOR_STATUS_NOT_FOUND for a file that is missing,
///   unreadable or malformed, and for a record (profile, macro, section,
///   item) that is not there, including a test (CVelmorXML_IsExistence...)
///   that answers false; VELMOR_STATUS_NOT_WRITTEN for a change, or a
///   rewrite, that did not reach the file (a read-only file, a full disk);
/// - the key tables: VELMOR_STATUS_BAD_ARGUMENT for a NULL matrix;
/// - the C forms: also VELMOR_STATUS_BUFFER_TOO_SMALL.
///
/// No C++ exception leaves any export: one raised inside the library, or by
/// a callback of the application, ends the call with the export's failure
/// value ("not enabled" value: -1, false, null, black, nothing; an
/// out-parameter unchanged or left as it was filled) and the status
/// VELMOR_STATUS_OUT_OF_MEMORY for std::bad_alloc, VELMOR_STATUS_FAILED for
/// any other. A change that fails so never writes its file.
#ifndef VELMOR_SDK_H
#define VELMOR_SDK_H

#ifdef __cplusplus
#include <cstdint>
#else
#include <stdbool.h>
#include <stdint.h>
#endif

/// Defined (to 1) when this compilation sees the 23 container exports: C++
/// whose standard library has the layout the library was built with
/// (libstdc++ with its C++11 ABI, not in debug mode, which changes the
/// containers' layout). Another standard library (MSVC's, libc++) would link
/// to them without a complaint and corrupt memory at run time, so for it
/// they are left undeclared: a call to one fails to compile, and the C forms
/// are there instead. An application can leave them out itself by defining
/// VELMOR_NO_CONTAINER_EXPORTS.
#if defined(__cplusplus) && !defined(VELMOR_NO_CONTAINER_EXPORTS) && defined(__GLIBCXX__) && \
    defined(_GLIBCXX_USE_CXX11_ABI) && !defined(_GLIBCXX_DEBUG)
#if _GLIBCXX_USE_CXX11_ABI
#define VELMOR_CONTAINER_EXPORTS 1
#endif
#endif

#ifdef VELMOR_CONTAINER_EXPORTS
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>
#endif

/// \cond
struct hid_device_;
/// \endcond
/// hidapi's device handle, declared exactly as hidapi declares it, so that an
/// application needs no hidapi header of its own.
typedef struct hid_device_ hid_device;

// ---------------------------------------------------------------------------
// Platform: export attribute, calling convention and platform handles
// ---------------------------------------------------------------------------
/// \addtogroup platform
/// @{

/// The calling convention of every export and callback type: __cdecl on
/// 32-bit Windows, so that an application compiled with another default
/// convention still calls them right; empty elsewhere.
#if defined(_WIN32) && !defined(_WIN64)
#define VELMOR_CALL __cdecl
#else
#define VELMOR_CALL
#endif

#ifdef _WIN32
#ifdef VELMOR_BUILDING_SDK
#define VELMOR_API __declspec(dllexport)
#else
#define VELMOR_API __declspec(dllimport)
#endif

/// A HANDLE of the keyboard's HID device, opened by the application with
/// CreateFile for reading and writing, without FILE_FLAG_OVERLAPPED: each
/// WriteFile sends one 64-byte report, each ReadFile waits for one.
typedef void* PlatformFileHandle;

/// A Winsock SOCKET.
typedef uintptr_t PlatformSocket;
#else
/// Marks an export: visible from the shared library (on Windows, exported from the DLL or imported by
/// the application).
#define VELMOR_API __attribute__((visibility("default")))

/// A file descriptor of the keyboard's HID device node (for instance
/// /dev/hidrawN opened O_RDWR): each write sends one 64-byte report, each read
/// returns one.
typedef int PlatformFileHandle;

/// A socket descriptor.
typedef int PlatformSocket;
#endif

/// @}

// ---------------------------------------------------------------------------
// Named constants
// ---------------------------------------------------------------------------
/// \addtogroup constants
/// @{

/// Bytes of the buffer CVelmorSDK_VersionStr fills, its NUL included.
#define VELMOR_VERSION_SIZE 17
/// Bytes of one HID report, read by CVelmorHid_HidReadBuff and written by
/// CVelmorHid_HidWriteBuff.
#define VELMOR_REPORT_SIZE 64

/// Rows of the key grid (and of the key matrix).
#define VELMOR_GRID_ROWS 6
/// Columns of the key grid.
#define VELMOR_GRID_COLUMNS 22
/// Cells of the key grid, row after row: what a keyboard frame hands over.
#define VELMOR_GRID_CELLS 132
/// LEDs of the side strip: the cells of a side frame, and the most entries
/// of the side LED list.
#define VELMOR_SIDE_LED_COUNT 60

/// Least size of the keyboard's configuration buffer that the onboard
/// conversions (CVelmorXML_ProFilesDataDeal_*) read.
#define VELMOR_ONBOARD_BUFFER_SIZE 12288
/// Bytes of the onboard macro block.
#define VELMOR_ONBOARD_MACRO_BLOCK_SIZE 248
/// Most events of the onboard macro block; later events are left out.
#define VELMOR_ONBOARD_MACRO_EVENTS 62

/// Largest firmware image CVelmorHid_FirmwareUpgrade sends, in bytes.
#define VELMOR_FIRMWARE_IMAGE_MAX_SIZE 524288

/// Width of a device path field (HidDeviceInfoStu::path, VelmorPathText).
#define VELMOR_PATH_WIDTH 256
/// Width of a model name field (HidInfoStu::hidName, VelmorModelInfo::model).
#define VELMOR_MODEL_NAME_WIDTH 128
/// Width of a key code text field (KeyEventInfoStu::keyCode and the like).
#define VELMOR_KEY_CODE_WIDTH 16
/// Width of a key name in the key name table (VelmorKeyName::keyChar).
#define VELMOR_KEY_NAME_WIDTH 64
/// Width of the index and the name of a profile or macro (VelmorIndexName).
#define VELMOR_INDEX_NAME_WIDTH 64

/// The keyboard effects, one X(SUFFIX, name, type) each, in type order: the
/// constant VELMOR_EFFECT_SUFFIX of VelmorKeyboardEffect, the effect's name
/// (the suffix in lower camel case: VELMOR_EFFECT_ROW_RIPPLE is rowRipple,
/// which velmor_KeyboardEffectNames gives) and its type, the value of
/// ColorInfoDataStu::ledType for the keyboard.
#define VELMOR_KEYBOARD_EFFECTS(X)       \
    X(STATIC_LIGHT, staticLight, 0)      \
    X(BREATHING, breathing, 1)           \
    X(GRADIENT_WAVE, gradientWave, 2)    \
    X(PULSE, pulse, 3)                   \
    X(PATTERN_WAVE, patternWave, 4)      \
    X(LED_CHASE, ledChase, 5)            \
    X(REACTIVE_KEY, reactiveKey, 6)      \
    X(ROW_RIPPLE, rowRipple, 7)          \
    X(RING_RIPPLE, ringRipple, 8)        \
    X(TWINKLE, twinkle, 9)               \
    X(REACTIVE_CROSS, reactiveCross, 11) \
    X(KEY_METER, keyMeter, 12)           \
    X(AUTO_RIPPLE, autoRipple, 14)       \
    X(ROW_STREAKS, rowStreaks, 15)       \
    X(BURST_RIPPLE, burstRipple, 16)     \
    X(SENSING_METER, sensingMeter, 102)

/// The side strip's effects, as VELMOR_KEYBOARD_EFFECTS has the keyboard's:
/// the constants of VelmorSideEffect, the names that
/// velmor_SideEffectNames gives, and the types, the values of
/// ColorInfoDataStu::ledType for the side strip.
#define VELMOR_SIDE_EFFECTS(X)           \
    X(SIDE_STATIC, sideStatic, 0)        \
    X(SIDE_BREATHING, sideBreathing, 1)  \
    X(SIDE_WAVE, sideWave, 2)            \
    X(SIDE_COLLISION, sideCollision, 3)  \
    X(SIDE_PULSE, sidePulse, 4)          \
    X(SIDE_OFF, sideOff, 5)

/// The enumerator of one row of an effect list: VELMOR_EFFECT_SUFFIX = type.
#define VELMOR_EFFECT_ENUMERATOR(suffix, name, type) VELMOR_EFFECT_##suffix = type,

/// Keyboard effect types, the values of ColorInfoDataStu::ledType for the
/// keyboard, from VELMOR_KEYBOARD_EFFECTS. Each carries the name of its
/// effect (VELMOR_EFFECT_ROW_RIPPLE is rowRipple).
enum VelmorKeyboardEffect { VELMOR_KEYBOARD_EFFECTS(VELMOR_EFFECT_ENUMERATOR) };

/// Side effect types, the values of ColorInfoDataStu::ledType for the side
/// strip, from VELMOR_SIDE_EFFECTS.
enum VelmorSideEffect { VELMOR_SIDE_EFFECTS(VELMOR_EFFECT_ENUMERATOR) };

/// Results of CVelmorHid_FirmwareUpgrade.
enum VelmorFirmwareUpgradeResult {
    VELMOR_UPGRADE_DONE = 0,                   ///< every packet answered, the closing report sent
    VELMOR_UPGRADE_NOT_SENT = -1,              ///< not enabled, or an unusable argument: nothing sent
    VELMOR_UPGRADE_DATA_WRITE_FAILED = 100,    ///< writing a data report failed
    VELMOR_UPGRADE_ANSWER_MISSING = 101,       ///< reading the answer to a data report failed
    VELMOR_UPGRADE_REFUSED_STATUS_1 = 102,     ///< the keyboard refused a data report with status 1
    VELMOR_UPGRADE_REFUSED_STATUS_2 = 103,     ///< the keyboard refused a data report with status 2
    VELMOR_UPGRADE_CLOSING_WRITE_FAILED = 104  ///< writing the closing report failed
};

/// Results of the C forms (velmor_*), and the status of every export's last
/// call (velmor_LastStatus).
enum VelmorStatus {
    VELMOR_STATUS_OK = 0,                ///< done
    VELMOR_STATUS_NOT_ENABLED = -1,      ///< the family's initialiser has not run; nothing touched
    VELMOR_STATUS_BAD_ARGUMENT = -2,     ///< a NULL array or total, or a negative capacity or count
    VELMOR_STATUS_NOT_FOUND = -3,        ///< the file, or the record read, is not there
    VELMOR_STATUS_NOT_WRITTEN = -4,      ///< a change did not reach the file (see each C form)
    VELMOR_STATUS_BUFFER_TOO_SMALL = -5, ///< more items than capacity: the first capacity were written
    VELMOR_STATUS_OUT_OF_MEMORY = -6,    ///< memory ran out (std::bad_alloc)
    VELMOR_STATUS_FAILED = -7            ///< any other failure inside the library
};

/// @}

// ---------------------------------------------------------------------------
// Record names
// ---------------------------------------------------------------------------

// Each record's name is a type name in C as in C++.
/// \cond
typedef struct SupportInfoStu SupportInfoStu;
typedef struct HidInfoStu HidInfoStu;
typedef struct HidDeviceInfoStu HidDeviceInfoStu;
typedef struct FirmwareInfoStu FirmwareInfoStu;
typedef struct ColorInfoDataStu ColorInfoDataStu;
typedef struct LightCell LightCell;
typedef struct LightColor LightColor;
typedef struct AutoRippleConfig AutoRippleConfig;
typedef struct SideCollisionConfig SideCollisionConfig;
typedef struct ProfileNodeInfoStu ProfileNodeInfoStu;
typedef struct KeyEventInfoStu KeyEventInfoStu;
typedef struct FunctionInfoStu FunctionInfoStu;
typedef struct CustomLightItemStu CustomLightItemStu;
typedef struct CustomLightNodeStu CustomLightNodeStu;
typedef struct DesktopAreaInfoStu DesktopAreaInfoStu;
typedef struct HardwareSensingInfoStu HardwareSensingInfoStu;
typedef struct SleepTimeInfoStu SleepTimeInfoStu;
typedef struct KeyOrMouseEventStu KeyOrMouseEventStu;
typedef struct MacroNodeStu MacroNodeStu;
typedef struct SeniorKeyInfoStu SeniorKeyInfoStu;
typedef struct DKSStrokeStu DKSStrokeStu;
typedef struct OnboardMacroOpaqueBlock OnboardMacroOpaqueBlock;
typedef struct TriggerDataInfoStu TriggerDataInfoStu;
typedef struct SnapTapStu SnapTapStu;
typedef struct PosEventItemStu PosEventItemStu;
typedef struct HighPrecisionTimer HighPrecisionTimer;
typedef struct HighPrecisionTimerHandles HighPrecisionTimerHandles;
/// \endcond

// ---------------------------------------------------------------------------
// Device tables
// ---------------------------------------------------------------------------
/// \addtogroup device
/// @{

/// One row of the support list: a USB device the library drives.
struct SupportInfoStu {
    char hidType[64];  ///< device kind, "keyboard"
    char addTime[64];  ///< the date the row was added
    char Vid[16];  ///< USB vendor id, 4 hexadecimal digits, upper case
    char Pid[16];  ///< USB product id, 4 hexadecimal digits, upper case
    int32_t type;  ///< device kind code
    char nucName[128];  ///< short family name of the device
};

/// One row of the model table: a keyboard model, found by its model name.
struct HidInfoStu {
    char hidType[64];  ///< device kind, "keyboard"
    char addTime[64];  ///< the date the row was added
    int32_t transparentImg;  ///< passed through to the application
    int32_t SizeWidth;  ///< width figure of the model
    int32_t SizeHeight;  ///< height figure of the model
    int32_t LanguageNum;  ///< passed through to the application
    char hidName[VELMOR_MODEL_NAME_WIDTH];  ///< the model name, the table's key
    int32_t keyNum;  ///< number of keys of the model
    char productName[128];  ///< product name
    char likeName[128];  ///< display name of the model
};

/// @}

// ---------------------------------------------------------------------------
// Device enumeration, information query, firmware upgrade
// ---------------------------------------------------------------------------
/// \addtogroup device
/// @{

/// One attached supported HID interface, completed by the information query.
struct HidDeviceInfoStu {
    int32_t vid;  ///< USB vendor id
    int32_t pid;  ///< USB product id
    char path[VELMOR_PATH_WIDTH];  ///< the interface's path
    char manufacturer[64];  ///< the device's manufacturer string, narrowed; empty when it has none
    char product[64];  ///< the device's product string, narrowed; empty when it has none
    char hidName[128];  ///< the model name the keyboard reports ("Hid Name" before the query)
    char nucName[128];  ///< the family name the keyboard reports ("NUC" before the query)
    int32_t type;  ///< type of the matching support list row
    int32_t deviceInfoByte;  ///< byte 11 of the device-information answer; 0 without an answer
};

/// The keyboard's identity text split into fields, its firmware build time and the path asked.
struct FirmwareInfoStu {
    char nucPart1[64];  ///< field 1 of the identity text
    char nucPart2[64];  ///< field 2 of the identity text
    char nucPart3[64];  ///< field 3 of the identity text
    char nucPart4[64];  ///< field 4 of the identity text
    char hidName[64];  ///< field 5 of the identity text: the model name
    char reserved[64];  ///< never written by the library
    char infoField6[64];  ///< field 6 of the identity text
    char buildTime[64];  ///< the firmware build time
    char path[VELMOR_PATH_WIDTH];  ///< the path that was asked
    char infoField6Copy[64];  ///< field 6 of the identity text again
};

/// Called after every firmware data report written, with the packet count and
/// the number written so far; the result is not used.
/// \ingroup upgrade
typedef int(VELMOR_CALL* FirmwareProgressCallback)(int total, int done);

/// @}

// ---------------------------------------------------------------------------
// Lighting records
// ---------------------------------------------------------------------------
/// \addtogroup lighting
/// @{

/// One light configuration; the profile store keeps the same fields under the
/// same names.
struct ColorInfoDataStu {
    int32_t ledKeyboardOrSide;  ///< light group: 0 keys, 1 side strip; kept, no effect reads it
    int32_t ledType;  ///< effect type; any unknown value selects no effect
    int32_t ledBrightness;  ///< brightness; kept, no computation depends on it
    int32_t ledSpeed;  ///< speed; kept: the pace is the rate of the application's frame calls
    int32_t ledModeR;  ///< mode colour, red 0-255
    int32_t ledModeG;  ///< mode colour, green 0-255
    int32_t ledModeB;  ///< mode colour, blue 0-255
    int32_t ledBgR;  ///< background colour, red 0-255
    int32_t ledBgG;  ///< background colour, green 0-255
    int32_t ledBgB;  ///< background colour, blue 0-255
    int32_t ledDirection;  ///< 6 is stored as 0, 7 as 1
    int32_t ledModeType;   ///< 0 single colour, anything else multicolour
    int32_t ledOpenOrClose;  ///< on or off switch; kept, no effect reads it
    int32_t ledUpdate;  ///< update flag; kept, no effect reads it
};

/// One LED's state in the lighting engine.
struct LightCell {
    int32_t red;  ///< the cell's colour at full level, red
    int32_t green;  ///< the cell's colour at full level, green
    int32_t blue;  ///< the cell's colour at full level, blue
    int32_t red2;  ///< a second colour, red (ripples and the side wave and collision effects)
    int32_t green2;  ///< a second colour, green
    int32_t blue2;  ///< a second colour, blue
    int32_t level;        ///< 0-255, weight of the colour against the background
    int32_t phase;        ///< 0 idle, 1 rising, 2 falling
    int32_t step;  ///< palette step of the palette-stepping effects (9 just struck, down to 0)
    int32_t meter;  ///< level of the level-meter effects
    int32_t rippleStart;  ///< 1 in cell 0 when an automatic ripple started
};

/// Receives the first cell of the engine's buffer: 132 keyboard cells (6 rows
/// of 22, row by row) or 60 side cells. The result is ignored.
typedef int(VELMOR_CALL* LightFrameCallback)(LightCell* cells);

/// A displayable colour.
struct LightColor {
    int32_t red;  ///< red 0-255
    int32_t green;  ///< green 0-255
    int32_t blue;  ///< blue 0-255
};

/// Origin and colour of the automatic ripple started last.
struct AutoRippleConfig {
    int32_t row;  ///< row of the ripple's origin
    int32_t column;  ///< column of the ripple's origin
    int32_t red;  ///< the ripple's colour, red
    int32_t green;  ///< the ripple's colour, green
    int32_t blue;  ///< the ripple's colour, blue
};

/// State of the side-collision effect after its last frame.
struct SideCollisionConfig {
    uint8_t tickCounterLow;  ///< low byte of the effect's tick counter
    uint8_t tickCount;  ///< ticks counted in the current step
    uint8_t position;  ///< position of the moving light on the strip
    uint8_t inward;  ///< 0 or 1
    uint8_t rampIncrement;  ///< level added per step while the light ramps
};

/// @}

// ---------------------------------------------------------------------------
// Profile store records
// ---------------------------------------------------------------------------
/// \addtogroup profile
/// @{

/// A profile's identity in the profile file.
struct ProfileNodeInfoStu {
    char index[8];  ///< the profile's index text
    char name[128];  ///< the profile's name
    char proFileAppName[256];  ///< the application the profile belongs to
    char proFileAppIco[256];  ///< that application's icon
};

/// One key binding of a profile.
struct KeyEventInfoStu {
    char keyCode[VELMOR_KEY_CODE_WIDTH];  ///< the bound key's code
    char keyChar[64];  ///< the bound key's name
    char operateType[8];  ///< the kind of binding
    char repeatNum[8];  ///< repeat count
    char mode[8];  ///< run mode
    char Value[256];  ///< what the key sends: a key code, a macro index or a function
};

/// A profile's function settings.
struct FunctionInfoStu {
    char feature1[8];  ///< first feature value
    char feature2[8];  ///< second feature value
    char feature3[8];  ///< third feature value
    char feature4[256];  ///< fourth feature value
};

/// One key's colour in a custom light.
struct CustomLightItemStu {
    char keyCode[VELMOR_KEY_CODE_WIDTH];  ///< the key's code
    char codeName[64];  ///< the key's name
    int32_t indexX;  ///< row 0-5
    int32_t indexY;  ///< column 0-21
    int32_t colorR;  ///< red 0-255
    int32_t colorG;  ///< green 0-255
    int32_t colorB;  ///< blue 0-255
    int32_t transparentNum;  ///< transparency value
};

/// A custom light of a profile.
struct CustomLightNodeStu {
    char index[16];  ///< the custom light's index text
    char name[64];  ///< its name
    char isUsing[16];  ///< its in-use text
    int32_t usingFlagIndex;  ///< slot 0 or 1 in use; -1 none
};

/// The desktop area whose colours the expand light collects.
struct DesktopAreaInfoStu {
    int32_t AreaInfoPosX;  ///< left edge
    int32_t AreaInfoPosY;  ///< top edge
    int32_t AreaInfoSizeW;  ///< width
    int32_t AreaInfoSizeH;  ///< height
};

/// The hardware-sensing light: three ranges of a measurement, each with its colour.
struct HardwareSensingInfoStu {
    int32_t ModelTypeNum;  ///< which measurement
    int32_t NormalRangeStart;  ///< start of the normal range
    int32_t NormalRangeEnd;  ///< end of the normal range
    int32_t NormalColorR;  ///< colour of the normal range, red
    int32_t NormalColorG;  ///< colour of the normal range, green
    int32_t NormalColorB;  ///< colour of the normal range, blue
    int32_t OrangeRangeStart;  ///< start of the orange range
    int32_t OrangeRangeEnd;  ///< end of the orange range
    int32_t OrangeColorR;  ///< colour of the orange range, red
    int32_t OrangeColorG;  ///< colour of the orange range, green
    int32_t OrangeColorB;  ///< colour of the orange range, blue
    int32_t RedRangeStart;  ///< start of the red range
    int32_t RedRangeEnd;  ///< end of the red range
    int32_t RedColorR;  ///< colour of the red range, red
    int32_t RedColorG;  ///< colour of the red range, green
    int32_t RedColorB;  ///< colour of the red range, blue
};

/// A profile's sleep times.
struct SleepTimeInfoStu {
    int32_t lightSleepTime;  ///< time until the light sleeps
    int32_t keyboardSleepTime;  ///< time until the keyboard sleeps
};

/// @}

// ---------------------------------------------------------------------------
// Macro and advanced-key store records
// ---------------------------------------------------------------------------
/// \addtogroup macro
/// @{

/// One macro event.
struct KeyOrMouseEventStu {
    char mark[64];  ///< the event's mark, by which it is found
    char delay[16];  ///< delay before the event, in milliseconds (decimal text)
    char type[16];     ///< "key" or "mouse"
    char keyCode[VELMOR_KEY_CODE_WIDTH];  ///< key code, or 513-520 for mouse buttons
    char codeName[64];  ///< the key's or button's name
    char operateExplain[64];  ///< "down" or "up"
};

/// A macro's identity in the macro file.
struct MacroNodeStu {
    int32_t index;  ///< the macro's index
    char name[256];  ///< the macro's name
};

/// One advanced key: dynamic keystroke (DKS), mod-tap (MT) or toggle (TGL).
struct SeniorKeyInfoStu {
    int32_t index;  ///< the key's number, by which it is found
    char name[256];  ///< the item's name
    int32_t keyType;  ///< 1 DKS, 2 MT, 3 TGL; only filled when reading
    char keyCode1[16];  ///< first key code (decimal text)
    char keyCode2[16];  ///< second key code
    char keyCode3[16];  ///< third key code (DKS)
    char keyCode4[16];  ///< fourth key code (DKS)
    int32_t K1A;  ///< DKS value 1 of keyCode1
    int32_t K2A;  ///< DKS value 2 of keyCode1
    int32_t K3A;  ///< DKS value 3 of keyCode1
    int32_t K4A;  ///< DKS value 4 of keyCode1
    int32_t K1B;  ///< DKS value 1 of keyCode2
    int32_t K2B;  ///< DKS value 2 of keyCode2
    int32_t K3B;  ///< DKS value 3 of keyCode2
    int32_t K4B;  ///< DKS value 4 of keyCode2
    int32_t K1C;  ///< DKS value 1 of keyCode3
    int32_t K2C;  ///< DKS value 2 of keyCode3
    int32_t K3C;  ///< DKS value 3 of keyCode3
    int32_t K4C;  ///< DKS value 4 of keyCode3
    int32_t K1D;  ///< DKS value 1 of keyCode4
    int32_t K2D;  ///< DKS value 2 of keyCode4
    int32_t K3D;  ///< DKS value 3 of keyCode4
    int32_t K4D;  ///< DKS value 4 of keyCode4
    int32_t Value1;  ///< first DKS stroke value
    int32_t Value2;  ///< second DKS stroke value
    int32_t Value3;  ///< third DKS stroke value
    int32_t Value4;  ///< fourth DKS stroke value
    int32_t ValueTime;  ///< the MT key's time value
    int32_t status;  ///< the TGL key's status
};

/// The file-wide DKS stroke values (defaults 15, 36, 36, 15).
struct DKSStrokeStu {
    int32_t Value1;  ///< first stroke value
    int32_t Value2;  ///< second stroke value
    int32_t Value3;  ///< third stroke value
    int32_t Value4;  ///< fourth stroke value
};

/// Block handed by value to CVelmorXML_OnboardEditMacroWriteDeal; not read.
struct OnboardMacroOpaqueBlock {
    uint8_t bytes[5224];  ///< not read
};

/// One key's analog trigger settings.
struct TriggerDataInfoStu {
    int32_t keyCodeNum;  ///< the key's code, by which it is found in its set
    int32_t indexX;  ///< the key's first grid coordinate
    int32_t indexY;  ///< the key's second grid coordinate
    int32_t type;  ///< the setting's type, stored unchanged
    int32_t strengthPressNum;  ///< press strength
    int32_t strengthReleaseNum;  ///< release strength
    int32_t quickTriggerPressNum;  ///< quick-trigger press value
    int32_t quickTriggerReleaseNum;  ///< quick-trigger release value
};

/// One SnapTap pair: two keys bound together under one number.
struct SnapTapStu {
    int32_t bindingIndex;  ///< the pair's number, by which it is found
    char indexName[128];  ///< the pair's name
    int32_t functionStatus;  ///< the pair's function status
    int32_t type;  ///< the pair's type
    int32_t key1Code;  ///< the first key's code
    char key1Name[64];  ///< the first key's name
    int32_t key2Code;  ///< the second key's code
    char key2Name[64];  ///< the second key's name
};

/// One item of a layered 128-bit event list.
struct PosEventItemStu {
    int32_t mark;  ///< the item's mark
    int32_t fnIndex;  ///< the layer (function index) it belongs to
    int32_t type;  ///< the item's type
    int32_t keyCode;  ///< the key code
    int32_t position;  ///< slot in the list; set by CVelmorXML_POS_SelectAllEvents_128Bit only
};

/// @}

// ---------------------------------------------------------------------------
// High-precision timer
// ---------------------------------------------------------------------------
/// \addtogroup timer
/// @{

/// A periodic 1 ms tick and its state.
struct HighPrecisionTimer {
    uint32_t timerId;  ///< id of the running periodic tick; 0 when none
    bool running;  ///< true while the tick runs
    PlatformSocket socket;  ///< the socket the waits use
};

/// What the second timer family hands the caller to keep.
struct HighPrecisionTimerHandles {
    HighPrecisionTimer* timer;  ///< null when creating the timer failed
    PlatformSocket socket;  ///< the socket the waits use
};

/// @}

// ---------------------------------------------------------------------------
// Records of the C forms
// ---------------------------------------------------------------------------
/// \addtogroup c_interface
/// @{

/// One path of velmor_GetHidInfoList.
typedef struct VelmorPathText {
    char path[VELMOR_PATH_WIDTH];  ///< a path as CVelmorHid_OpenPath takes it
} VelmorPathText;

/// One model of velmor_GetHidInfoStuMapList.
typedef struct VelmorModelInfo {
    char model[VELMOR_MODEL_NAME_WIDTH];  ///< the model name, the table's key
    HidInfoStu info;                      ///< the model's description
} VelmorModelInfo;

/// One entry of the key name table handed to
/// velmor_KeyboardKeyCodeAndCharacterListMapInit.
typedef struct VelmorKeyName {
    int32_t keyCode;                      ///< the key code
    char keyChar[VELMOR_KEY_NAME_WIDTH];  ///< its name, NUL-terminated within the field
} VelmorKeyName;

/// One key code of velmor_ProFileKeyInfoSelectAll.
typedef struct VelmorKeyCodeText {
    char keyCode[VELMOR_KEY_CODE_WIDTH];  ///< the key code as the profile stores it
} VelmorKeyCodeText;

/// One profile or macro of velmor_SelectProFileAllNodes and
/// velmor_SelectMacroAllNodes.
typedef struct VelmorIndexName {
    char index[VELMOR_INDEX_NAME_WIDTH];  ///< its index text
    char name[VELMOR_INDEX_NAME_WIDTH];   ///< its name
} VelmorIndexName;

/// One effect of velmor_KeyboardEffectNames and velmor_SideEffectNames.
typedef struct VelmorEffectName {
    int32_t type;      ///< its type, the value of ColorInfoDataStu::ledType
    const char* name;  ///< its name (rowRipple): the library's text, kept while it is loaded
} VelmorEffectName;

/// Where the library's diagnostic messages go (velmor_SetDiagnosticOutput).
enum VelmorDiagnosticRoute {
    VELMOR_DIAGNOSTICS_STANDARD_OUTPUT = 0,  ///< to standard output, as they do by default
    VELMOR_DIAGNOSTICS_SILENT = 1,           ///< nowhere
    VELMOR_DIAGNOSTICS_CALLBACK = 2          ///< to a callback of the application
};

/// Receives one diagnostic message: the length bytes at text, then a NUL. A
/// message is what the library writes at once: a whole line with its line
/// feed, or a piece of one (an identity field, an attribute the record search
/// visits, a line end, the raw device bytes an onboard conversion reads,
/// which may hold NULs). Called on the thread of the library call that writes
/// the message; it must not call into the library.
typedef void(VELMOR_CALL* VelmorDiagnosticCallback)(const char* text, int32_t length, void* user);

#ifdef __cplusplus
// First family: one timer kept inside the library. These have C++ linkage so
// that they overload the plain-named second family below; C has no
// counterpart to them.
/// Creates the library's own timer (first family, C++ only); the timer it
/// replaces is stopped and its socket closed first.
/// \ingroup timer
VELMOR_API void VELMOR_CALL CVelmorHid_highPrecisionTimerInit(void);
/// Waits the given microseconds precisely (first family).
/// \ingroup timer
VELMOR_API void VELMOR_CALL CVelmorHid_highPrecisionTimerRuning(uint32_t microseconds);
/// Starts the library's timer's 1 ms tick (first family).
/// \ingroup timer
VELMOR_API void VELMOR_CALL CVelmorHid_highPrecisionTimerStart(void);
/// Stops the library's timer's tick (first family).
/// \ingroup timer
VELMOR_API void VELMOR_CALL CVelmorHid_highPrecisionTimerStop(void);

extern "C" {
#endif

/// @}

// ---------------------------------------------------------------------------
// Library frame
// ---------------------------------------------------------------------------
/// \addtogroup frame
/// @{

/// Writes "V_1.0.9.20250903" and its NUL (17 bytes) into buffer; nothing
/// when buffer is NULL.
VELMOR_API void VELMOR_CALL CVelmorSDK_VersionStr(char* buffer);

/// Enables device access and the timer: starts the HID layer and loads the device tables.
/// Returns 0, or -1 when the HID layer cannot start (the family is enabled all the same).
VELMOR_API int32_t VELMOR_CALL CVelmorHid_Init(void);
/// Enables the lighting engine; returns 0.
VELMOR_API int32_t VELMOR_CALL CVelmorLight_Init(void);
/// Enables the profile and macro store and builds the built-in key name table and key matrix, replacing
/// any the application set; returns 0.
VELMOR_API int32_t VELMOR_CALL CVelmorXML_Init(void);

/// Sends every diagnostic message of the library, from now on, the way route
/// says: to standard output (the default), nowhere, or to callback with user
/// (VELMOR_DIAGNOSTICS_CALLBACK; callback and user are not used otherwise).
/// Works before any initialiser has run. VELMOR_STATUS_BAD_ARGUMENT, and no
/// change, for an unknown route or a NULL callback.
VELMOR_API int32_t VELMOR_CALL velmor_SetDiagnosticOutput(int32_t route, VelmorDiagnosticCallback callback,
                                                          void* user);

/// The ::VelmorStatus of the calling thread's last call into the library
/// (VELMOR_STATUS_OK before its first). Neither this call nor
/// velmor_StatusText changes it.
/// \ingroup c_interface
VELMOR_API int32_t VELMOR_CALL velmor_LastStatus(void);
/// A short English text for status, such as "the file or record is not
/// there"; "unknown status" for a value that is no ::VelmorStatus. The text
/// is the library's own, valid while it is loaded.
/// \ingroup c_interface
VELMOR_API const char* VELMOR_CALL velmor_StatusText(int32_t status);

/// Takes the process-wide call lock, waiting while another caller holds it.
/// The exports take no lock themselves (call them from one thread at a
/// time); a binding or a threaded application takes this one around each of
/// its calls, so that calls from several threads, workers or bindings in one
/// process never interleave. It is not recursive, and any thread may let it
/// go (velmor_UnlockCalls), as an asynchronous call ends on another thread
/// than it began. Neither call changes the calling thread's status.
/// \ingroup c_interface
VELMOR_API void VELMOR_CALL velmor_LockCalls(void);
/// Lets the process-wide call lock go (nothing when it is not held), waking
/// one caller that waits in velmor_LockCalls.
/// \ingroup c_interface
VELMOR_API void VELMOR_CALL velmor_UnlockCalls(void);

/// @}

// ---------------------------------------------------------------------------
// Device access
// ---------------------------------------------------------------------------
/// \addtogroup device
/// @{

#ifdef VELMOR_CONTAINER_EXPORTS
/// Replaces the whole content of out with the support list's rows, in the
/// list's order (the caller's elements are discarded).
VELMOR_API void VELMOR_CALL CVelmorHid_GetSupportInfoList(std::list<SupportInfoStu>& out);
#endif
/// C form of CVelmorHid_GetSupportInfoList: the support list's rows.
VELMOR_API int32_t VELMOR_CALL velmor_GetSupportInfoList(SupportInfoStu* rows, int32_t capacity, int32_t* total);
#ifdef VELMOR_CONTAINER_EXPORTS
/// Inserts every row of the model table into out, keyed by model name; an
/// entry out already holds keeps the caller's value, and nothing is removed.
VELMOR_API void VELMOR_CALL CVelmorHid_GetHidInfoStuMapList(std::map<std::string, HidInfoStu>& out);
#endif
/// C form of CVelmorHid_GetHidInfoStuMapList: the model table, in the order
/// of the model names.
VELMOR_API int32_t VELMOR_CALL velmor_GetHidInfoStuMapList(VelmorModelInfo* models, int32_t capacity,
                                                           int32_t* total);
/// Always false, before and after every initialiser (kept for applications
/// that call it).
VELMOR_API bool VELMOR_CALL CVelmorXML_IsSupportHid(void);

#ifdef VELMOR_CONTAINER_EXPORTS
/// Appends the paths of the attached supported command interfaces to paths.
VELMOR_API void VELMOR_CALL CVelmorHid_GetHidInfoList(std::list<std::string>& paths);
#endif
/// C form of CVelmorHid_GetHidInfoList: the paths of the attached supported
/// command interfaces. A path too long for VelmorPathText is left out, as
/// a cut one would name no device.
VELMOR_API int32_t VELMOR_CALL velmor_GetHidInfoList(VelmorPathText* paths, int32_t capacity, int32_t* total);
/// Opens the interface at path (as listed); null when it cannot be opened or when not enabled.
VELMOR_API hid_device* VELMOR_CALL CVelmorHid_OpenPath(const char* path);
/// Switches reads of dev to non-blocking (nonblock 1) or blocking (0); 0, or -1 for a null dev.
VELMOR_API int32_t VELMOR_CALL CVelmorHid_SetNonblocking(hid_device* dev, int32_t nonblock);
/// Closes dev (nothing to close when it is null), then ends HID access for the
/// whole process; 0, or -1 when not enabled. The next listing or open starts
/// HID access again by itself, and devices still open keep working.
VELMOR_API int32_t VELMOR_CALL CVelmorHid_Close(hid_device* dev);

/// Reads one 64-byte report of dev into buffer (VELMOR_REPORT_SIZE bytes); the byte count, 0 when a
/// non-blocking read finds none, or -1.
VELMOR_API int32_t VELMOR_CALL CVelmorHid_HidReadBuff(hid_device* dev, unsigned char* buffer);
/// Writes the 64-byte report to dev, translating the application's command code; the byte count, or -1
/// (also for an unknown command code or a length beyond the payload). path names the interface for
/// the platform's report framing.
VELMOR_API int32_t VELMOR_CALL CVelmorHid_HidWriteBuff(hid_device* dev, const unsigned char* report, const char* path);

/// Asks the keyboard at path (as listed) who it is: fills device with its identity and firmware with
/// its identity text's fields and firmware build. True when both were filled; false when not enabled,
/// a pointer is NULL, the path cannot be opened, or the keyboard does not answer.
VELMOR_API bool VELMOR_CALL CVelmorHid_GetHidAndFirmwareInfoStu(const char* path, HidDeviceInfoStu* device,
                                                                FirmwareInfoStu* firmware);

/// Sends the firmware image at imagePath (imageSize bytes, at most VELMOR_FIRMWARE_IMAGE_MAX_SIZE) to the
/// keyboard behind deviceHandle, calling progress after every data report written. A ::VelmorFirmwareUpgradeResult:
/// 0 when every packet was answered, 100-104 for the step that failed, -1 when nothing was sent.
/// \ingroup upgrade
VELMOR_API int32_t VELMOR_CALL CVelmorHid_FirmwareUpgrade(PlatformFileHandle deviceHandle, const char* imagePath,
                                                          int32_t imageSize, bool firstPacketMark, int32_t finishMode,
                                                          FirmwareProgressCallback progress);

// Second timer family: the caller keeps the handles.
/// Creates a timer and fills out with its handles, which the caller keeps (second family).
/// \ingroup timer
VELMOR_API void VELMOR_CALL CVelmorHid_highPrecisionTimerInit(HighPrecisionTimerHandles* out);
/// Waits the given microseconds precisely with the caller's timer.
/// \ingroup timer
VELMOR_API void VELMOR_CALL CVelmorHid_highPrecisionTimerRuning(uint32_t microseconds,
                                                                HighPrecisionTimerHandles handles);
/// Starts the caller's timer's 1 ms tick.
/// \ingroup timer
VELMOR_API void VELMOR_CALL CVelmorHid_highPrecisionTimerStart(HighPrecisionTimerHandles handles);
/// Stops the caller's timer's tick and closes its socket. Only a socket that
/// the library opened for a timer and has not closed yet is closed: a zeroed
/// or stale record closes nothing of the application's. The timer object
/// itself is kept (callers may hold its pointer).
/// \ingroup timer
VELMOR_API void VELMOR_CALL CVelmorHid_highPrecisionTimerStop(HighPrecisionTimerHandles handles);

/// @}

// ---------------------------------------------------------------------------
// Key name table and key matrix
// ---------------------------------------------------------------------------
/// \addtogroup keytables
/// @{

/// Replaces the key name table with a copy of table (store family enabled only).
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API void VELMOR_CALL CVelmorXML_KeyboardKeyCodeAndCharacterListMapInit(std::map<int32_t, std::string> table);
#endif
/// C form of CVelmorXML_KeyboardKeyCodeAndCharacterListMapInit: the table
/// becomes the count entries at names; of a key code given twice the first
/// entry counts.
VELMOR_API int32_t VELMOR_CALL velmor_KeyboardKeyCodeAndCharacterListMapInit(const VelmorKeyName* names,
                                                                             int32_t count);
/// Replaces the 6 x 22 key matrix with the 132 codes at matrix, row after row.
VELMOR_API void VELMOR_CALL CVelmorXML_KeyboardKeyCodeMatrixInit(const int32_t* matrix);

/// @}

// ---------------------------------------------------------------------------
// Lighting configuration
// ---------------------------------------------------------------------------
/// \addtogroup lighting
/// @{

/// Sets the keyboard effect and restarts it; keyCount and modelName are the keyboard's (as the model
/// table lists them), sideLightOn switches the side strip's frames on.
VELMOR_API void VELMOR_CALL CVelmorHid_SetKeyboardColorInfoDataStu(ColorInfoDataStu config, int32_t keyCount,
                                                                   const char* modelName, bool sideLightOn);
/// Sets the keyboard effect and restarts it, keeping the key count, model name and side-light switch
/// of the last full set.
VELMOR_API void VELMOR_CALL CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(ColorInfoDataStu config);
/// Sets the side effect and restarts it; sideLeds becomes the side LED list (its first 60 entries).
/// reserved is ignored.
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API void VELMOR_CALL CVelmorHid_SetSideColorInfoDataStu(ColorInfoDataStu config, int32_t reserved,
                                                               std::list<int32_t> sideLeds);
#endif
/// C form of CVelmorHid_SetSideColorInfoDataStu: the side LED list is the
/// count values at sideLeds.
VELMOR_API int32_t VELMOR_CALL velmor_SetSideColorInfoDataStu(ColorInfoDataStu config, const int32_t* sideLeds,
                                                              int32_t count);
/// Sets the side effect and restarts it, keeping the side LED list.
VELMOR_API void VELMOR_CALL CVelmorHid_SetSideColorInfoDataStuHaveChanged(ColorInfoDataStu config);

/// @}

// ---------------------------------------------------------------------------
// Keyboard frame and effects input
// ---------------------------------------------------------------------------
/// \addtogroup lighting
/// @{

/// Advances the keyboard effect one step, then calls frame (when not null) with the 132 cells.
VELMOR_API void VELMOR_CALL CVelmorHid_keyboardLightColorRuning(LightFrameCallback frame);
/// Displayable colour of the cell at row 0-5, column 0-21; black when not enabled or outside the grid.
VELMOR_API LightColor VELMOR_CALL CVelmorHid_lightColorMix(int32_t row, int32_t column);
/// Hands the effect a key press at row, column; 0 when the press was taken, -1 when not enabled or
/// outside the grid.
VELMOR_API int32_t VELMOR_CALL CVelmorHid_keyClickedSendXY(int32_t row, int32_t column);
/// Sets the sensing meter's bar to level (held within the meter's range); 0, or -1 when not enabled.
VELMOR_API int32_t VELMOR_CALL CVelmorHid_HardwareSensingStatus(int32_t level);
/// Colour of the current ripple; black when none. Tests no flag.
VELMOR_API LightColor VELMOR_CALL CVelmorHid_GetCurrentRippleLightColor(void);
/// Origin and colour of the automatic ripple started last; clears the automatic-ripple flag. Tests no
/// flag.
VELMOR_API AutoRippleConfig VELMOR_CALL CVelmorHid_GetCurrentAutoRippleLightConfig(void);
/// C form of a whole keyboard frame: advances the keyboard effect one step,
/// as CVelmorHid_keyboardLightColorRuning does, and writes into colours the
/// VELMOR_GRID_CELLS colours that CVelmorHid_lightColorMix then gives, row
/// after row (the key at row, column in colours[row * VELMOR_GRID_COLUMNS +
/// column]). count is the array's length: at least VELMOR_GRID_CELLS, of which
/// only the first VELMOR_GRID_CELLS are written. VELMOR_STATUS_NOT_ENABLED
/// before CVelmorLight_Init and VELMOR_STATUS_BAD_ARGUMENT for a NULL or
/// shorter array, and the effect does not advance.
VELMOR_API int32_t VELMOR_CALL velmor_KeyboardFrame(LightColor* colours, int32_t count);

/// @}

// ---------------------------------------------------------------------------
// Side light
// ---------------------------------------------------------------------------
/// \addtogroup lighting
/// @{

/// Advances the side effect one step (when the side light is switched on),
/// then calls frame (when not null) with the 60 side cells.
VELMOR_API void VELMOR_CALL CVelmorHid_sideLightColorRuning(LightFrameCallback frame);
/// State written by the last side-collision frame. Tests no flag.
VELMOR_API SideCollisionConfig VELMOR_CALL CVelmorHid_GetSideCollisionLightRuningConfig(void);
/// C form of a whole side frame: advances the side effect one step, as
/// CVelmorHid_sideLightColorRuning does (nothing while the side light is
/// switched off), and writes into colours the colours of the
/// VELMOR_SIDE_LED_COUNT side cells in strip order: each cell's colour weighed
/// against the side background colour by its level, as
/// CVelmorHid_lightColorMix weighs a key against the keyboard's. count is the
/// array's length: at least VELMOR_SIDE_LED_COUNT, of which only the first
/// VELMOR_SIDE_LED_COUNT are written. VELMOR_STATUS_NOT_ENABLED before
/// CVelmorLight_Init and VELMOR_STATUS_BAD_ARGUMENT for a NULL or shorter
/// array, and the effect does not advance.
VELMOR_API int32_t VELMOR_CALL velmor_SideFrame(LightColor* colours, int32_t count);

/// @}

// ---------------------------------------------------------------------------
// Effect names
// ---------------------------------------------------------------------------
/// \addtogroup lighting
/// @{

/// The keyboard effects of VELMOR_KEYBOARD_EFFECTS with their names, in type
/// order: the library's own table, kept while the library is loaded. Sets
/// *count to their number (when count is not NULL). Tests no flag.
VELMOR_API const VelmorEffectName* VELMOR_CALL velmor_KeyboardEffectNames(int32_t* count);
/// The side effects of VELMOR_SIDE_EFFECTS with their names, as
/// velmor_KeyboardEffectNames gives the keyboard's.
VELMOR_API const VelmorEffectName* VELMOR_CALL velmor_SideEffectNames(int32_t* count);

/// @}

// ---------------------------------------------------------------------------
// Profile file
// ---------------------------------------------------------------------------
/// \addtogroup profile
/// @{

/// Writes a new, empty profile (or macro) file at path, replacing one that is there.
VELMOR_API void VELMOR_CALL CVelmorXML_CreateXMLFile(const char* path);
/// The root's profileIndex; 1 when missing, -1 when not enabled.
VELMOR_API int32_t VELMOR_CALL CVelmorXML_GetCreateXMLFileProfileIndex(const char* path);
/// Sets the root's profileIndex.
VELMOR_API void VELMOR_CALL CVelmorXML_ModifyXMLFileProfileIndex(const char* path, int32_t profileIndex);
/// Appends the profile index, named name, built from the profile template; templateKind 1 adds
/// linkStatus to light1 and light2.
VELMOR_API void VELMOR_CALL CVelmorXML_CreateProFileXmlParentNode(const char* path, const char* index, const char* name,
                                                                  int32_t templateKind);
/// Replaces profiles with the (index, name) pair of every profile, in index order; left as it was
/// when the file cannot be read.
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API void VELMOR_CALL
CVelmorXML_SelectProFileAllNodes(const char* path, std::vector<std::pair<std::string, std::string>>& profiles);
#endif
/// C form of CVelmorXML_SelectProFileAllNodes.
VELMOR_API int32_t VELMOR_CALL velmor_SelectProFileAllNodes(const char* path, VelmorIndexName* profiles,
                                                            int32_t capacity, int32_t* total);
/// Fills info with the profile found by key; true when found.
VELMOR_API bool VELMOR_CALL CVelmorXML_SelectProfileNodeInfo(const char* path, const char* key,
                                                             ProfileNodeInfoStu* info);
/// Renames the profile found by key and empties its proFileAppName and proFileAppIco.
VELMOR_API void VELMOR_CALL CVelmorXML_ModifyProfileNodeInfo(const char* path, const char* key, const char* name);
/// True when the file has a profile found by key.
VELMOR_API bool VELMOR_CALL CVelmorXML_IsExistenceSelectProfileNode(const char* path, const char* key);
/// Removes the profile found by key.
VELMOR_API void VELMOR_CALL CVelmorXML_DeleteProFileSelectedNode(const char* path, const char* key);
/// Appends a copy of the profile found by key in sourcePath to destinationPath, under key + 1 as its
/// index when renumber is set, its own index otherwise; true when it was appended and written.
VELMOR_API bool VELMOR_CALL CVelmorXML_ProFileExport(const char* sourcePath, const char* destinationPath,
                                                     const char* key, bool renumber);
/// Appends a copy of the profile found by key in sourcePath to destinationPath, under the index one
/// past the destination's largest (0 in a file without profiles); true when it was appended and written.
VELMOR_API bool VELMOR_CALL CVelmorXML_ProFileImport(const char* destinationPath, const char* sourcePath,
                                                     const char* key);

/// @}

// ---------------------------------------------------------------------------
// Key bindings
// ---------------------------------------------------------------------------
/// \addtogroup profile
/// @{

/// Appends a keyEvent item with these texts to the profile; a binding keyCode already has is kept.
VELMOR_API void VELMOR_CALL CVelmorXML_AddProFileMacroWithKeyInfoItem(const char* path, const char* key,
                                                                      const char* keyCode, const char* keyChar,
                                                                      const char* operateType, const char* repeatNum,
                                                                      const char* mode, const char* Value);
/// CVelmorXML_AddProFileMacroWithKeyInfoItem with the texts in a record.
VELMOR_API void VELMOR_CALL CVelmorXML_AddProFileMacroWithKeyInfoItemStu(const char* path, const char* key,
                                                                         const KeyEventInfoStu* item);
/// Removes the first binding of keyCode from the profile.
VELMOR_API void VELMOR_CALL CVelmorXML_DeleteProFileMacroWithKeyInfoItem(const char* path, const char* key,
                                                                         const char* keyCode);
/// Fills item with the binding of keyCode; left as it was when there is none.
VELMOR_API void VELMOR_CALL CVelmorXML_SelectProFileKeyOperateInfo(const char* path, const char* key,
                                                                   const char* keyCode, KeyEventInfoStu* item);
#ifdef VELMOR_CONTAINER_EXPORTS
/// Appends the key codes that have a binding in the profile.
VELMOR_API void VELMOR_CALL CVelmorXML_ProFileKeyInfoSelectAll(const char* path, const char* key,
                                                               std::list<std::string>& keyCodes);
#endif
/// C form of CVelmorXML_ProFileKeyInfoSelectAll; key codes are cut to fit.
VELMOR_API int32_t VELMOR_CALL velmor_ProFileKeyInfoSelectAll(const char* path, const char* key,
                                                              VelmorKeyCodeText* keyCodes, int32_t capacity,
                                                              int32_t* total);
/// True when keyCode has a binding in the profile.
VELMOR_API bool VELMOR_CALL CVelmorXML_IsProFileCurrentKeyLinkCustomEvent(const char* path, const char* key,
                                                                          const char* keyCode);
/// Number of bound keys with this operateType; 0 when the profile is not found.
VELMOR_API int32_t VELMOR_CALL CVelmorXML_GetProFileBindingEventKeysNum(const char* path, const char* key,
                                                                        const char* operateType);
/// Number of keys bound to macro Value (operateType "1"); -1 when the profile is not found. unused is
/// not read.
VELMOR_API int32_t VELMOR_CALL CVelmorXML_GetProFileValueNum(const char* path, const char* key, const char* unused,
                                                             const char* Value);
#ifdef VELMOR_CONTAINER_EXPORTS
/// Appends the macro macroIndex (named macroName) with its events to the profile's bound macros; one
/// bound under that index already is kept.
VELMOR_API void VELMOR_CALL CVelmorXML_AddProFileBindMacroItem(const char* path, const char* key,
                                                               std::list<KeyOrMouseEventStu> events,
                                                               const char* macroIndex, const char* macroName);
#endif
/// C form of CVelmorXML_AddProFileBindMacroItem.
VELMOR_API int32_t VELMOR_CALL velmor_AddProFileBindMacroItem(const char* path, const char* key,
                                                              const KeyOrMouseEventStu* events, int32_t count,
                                                              const char* macroIndex, const char* macroName);
/// Removes the first bound macro found by macroKey from the profile.
VELMOR_API void VELMOR_CALL CVelmorXML_DeleteProFileBindMacroNode(const char* path, const char* key,
                                                                  const char* macroKey);
/// Appends the events of the bound macro found by macroKey to events; unused is not read.
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API void VELMOR_CALL CVelmorXML_ProFileMacroWithKeyInfoSelectAll(const char* path, const char* key,
                                                                        const char* macroKey, const char* unused,
                                                                        std::list<KeyOrMouseEventStu>& events);
#endif
/// C form of CVelmorXML_ProFileMacroWithKeyInfoSelectAll.
VELMOR_API int32_t VELMOR_CALL velmor_ProFileMacroWithKeyInfoSelectAll(const char* path, const char* key,
                                                                       const char* macroKey,
                                                                       KeyOrMouseEventStu* events, int32_t capacity,
                                                                       int32_t* total);
/// Sets the profile's function settings (a profile without them gets none).
VELMOR_API void VELMOR_CALL CVelmorXML_AddProFileFunctionInfo(const char* path, const char* key, const char* feature1,
                                                              const char* feature2, const char* feature3,
                                                              const char* feature4);
/// Fills info with the profile's function settings; left as it was when there are none.
VELMOR_API void VELMOR_CALL CVelmorXML_GetProFileFunctionInfo(const char* path, const char* key, FunctionInfoStu* info);

/// @}

// ---------------------------------------------------------------------------
// Light settings
// ---------------------------------------------------------------------------
/// \addtogroup profile
/// @{

/// Appends a light item to the profile's light group: group 0-2 selects light0-light2 and is also
/// written as ledKeyboardOrSide.
VELMOR_API void VELMOR_CALL CVelmorXML_AddProFileLightInfoItem(const char* path, const char* key, int32_t group,
                                                               int32_t ledType, int32_t ledBrightness, int32_t ledSpeed,
                                                               int32_t ledModeR, int32_t ledModeG, int32_t ledModeB,
                                                               int32_t ledBgR, int32_t ledBgG, int32_t ledBgB,
                                                               int32_t ledDirection, int32_t ledModeType,
                                                               int32_t ledOpenOrClose, int32_t ledUpdate);
/// Changes the first item of the group whose ledType is matchLedType.
VELMOR_API void VELMOR_CALL CVelmorXML_ModifyProFileLightInfoItem(
    const char* path, const char* key, int32_t group, int32_t matchLedType, int32_t ledKeyboardOrSide, int32_t ledType,
    int32_t ledBrightness, int32_t ledSpeed, int32_t ledModeR, int32_t ledModeG, int32_t ledModeB, int32_t ledBgR,
    int32_t ledBgG, int32_t ledBgB, int32_t ledDirection, int32_t ledModeType, int32_t ledOpenOrClose,
    int32_t ledUpdate);
/// True when light group 0-2 of the profile has an item of ledType.
VELMOR_API bool VELMOR_CALL CVelmorXML_IsProFileAlreadyHaveLightInfo(const char* path, const char* key, int32_t group,
                                                                     int32_t ledType);
/// Fills config with the item of ledType in light group 0-2, ready for the lighting engine; true when
/// found.
VELMOR_API bool VELMOR_CALL CVelmorXML_SelectProfileColorDataInfo(const char* path, const char* key, int32_t group,
                                                                  int32_t ledType, ColorInfoDataStu* config);
/// Sets SynchronizeStatus of light0.
VELMOR_API void VELMOR_CALL CVelmorXML_ModifyProFileLightSynchronizeStatus(const char* path, const char* key,
                                                                           int32_t value);
/// SynchronizeStatus of light0; 0 when not enabled or not found.
VELMOR_API int32_t VELMOR_CALL CVelmorXML_SelectProFileLightSynchronizeStatus(const char* path, const char* key);
/// Sets ledOpenOrClose of light0.
VELMOR_API void VELMOR_CALL CVelmorXML_ModifyProFileLightTypeRuningStatus(const char* path, const char* key,
                                                                          int32_t value);
/// ledOpenOrClose of light0; -1 when not enabled, 0 when not found.
VELMOR_API int32_t VELMOR_CALL CVelmorXML_SelectProFileLightTypeRuningStatus(const char* path, const char* key);
/// Sets usingIndex of light group 0-2.
VELMOR_API void VELMOR_CALL CVelmorXML_ModifyProFileMouseLightUsingIndex(const char* path, const char* key,
                                                                         int32_t group, int32_t value);
/// usingIndex of the group; -1 when not enabled, 1 when not found.
VELMOR_API int32_t VELMOR_CALL CVelmorXML_SelectProFileMouseLightTypeUsingIndex(const char* path, const char* key,
                                                                                int32_t group);

/// @}

// ---------------------------------------------------------------------------
// Custom lights
// ---------------------------------------------------------------------------
/// \addtogroup profile
/// @{

// The bool results of this group are true when the file was written.
/// Adds the custom light customIndex to the profile; true when the file was written.
VELMOR_API bool VELMOR_CALL CVelmorXML_AddProFileCustomLightNode(const char* path, const char* profileIndex,
                                                                 const char* customIndex, const char* name,
                                                                 const char* isUsing, int32_t usingFlagIndex);
/// Adds one key's colour to the custom light.
VELMOR_API void VELMOR_CALL CVelmorXML_AddProFileCustomLightDataInfo(const char* path, const char* profileIndex,
                                                                     const char* customIndex, CustomLightItemStu item);
/// Removes the custom light's colour items; true when the file was written.
VELMOR_API bool VELMOR_CALL CVelmorXML_ClearProFileCustomLightNode(const char* path, const char* profileIndex,
                                                                   const char* customIndex);
/// Removes the custom light; true when the file was written.
VELMOR_API bool VELMOR_CALL CVelmorXML_DeleteProFileCustomLightNode(const char* path, const char* profileIndex,
                                                                    const char* customIndex);
/// Renames the custom light; true when the file was written.
VELMOR_API bool VELMOR_CALL CVelmorXML_ModifyProFileCustomLightNodeName(const char* path, const char* profileIndex,
                                                                        const char* customIndex, const char* name);
/// Sets the custom light's in-use text and slot; true when the file was written.
VELMOR_API bool VELMOR_CALL CVelmorXML_ModifyProFileCustomLightNodeUsingStatus(
    const char* path, const char* profileIndex, const char* customIndex, const char* isUsing, int32_t usingFlagIndex);
/// True when the profile has the custom light customIndex.
VELMOR_API bool VELMOR_CALL CVelmorXML_IsExistenceSelectCustomLightNode(const char* path, const char* profileIndex,
                                                                        const char* customIndex);
/// Index of the first custom light in use (slot 0 or 1); -1 when none or on failure.
VELMOR_API int32_t VELMOR_CALL CVelmorXML_FindCustomIndex(const char* path, const char* profileIndex);
#ifdef VELMOR_CONTAINER_EXPORTS
/// Appends the profile's custom lights to nodes.
VELMOR_API void VELMOR_CALL CVelmorXML_SelectProFileCustomLightAllNodes(const char* path, const char* profileIndex,
                                                                        std::list<CustomLightNodeStu>& nodes);
#endif
/// C form of CVelmorXML_SelectProFileCustomLightAllNodes.
VELMOR_API int32_t VELMOR_CALL velmor_SelectProFileCustomLightAllNodes(const char* path, const char* profileIndex,
                                                                       CustomLightNodeStu* nodes, int32_t capacity,
                                                                       int32_t* total);
#ifdef VELMOR_CONTAINER_EXPORTS
/// Appends the custom light's colour items to items.
VELMOR_API void VELMOR_CALL CVelmorXML_ProFileCustomLightInfoSelectAll(const char* path, const char* profileIndex,
                                                                       const char* customIndex,
                                                                       std::list<CustomLightItemStu>& items);
#endif
/// C form of CVelmorXML_ProFileCustomLightInfoSelectAll.
VELMOR_API int32_t VELMOR_CALL velmor_ProFileCustomLightInfoSelectAll(const char* path, const char* profileIndex,
                                                                      const char* customIndex,
                                                                      CustomLightItemStu* items, int32_t capacity,
                                                                      int32_t* total);
/// Appends to items the colour items of the first custom light in use in slot ("0" or "1").
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API void VELMOR_CALL CVelmorXML_ProFileCustomLightInfoSelectAll_Using(const char* path, const char* profileIndex,
                                                                             const char* slot,
                                                                             std::list<CustomLightItemStu>& items);
#endif
/// C form of CVelmorXML_ProFileCustomLightInfoSelectAll_Using.
VELMOR_API int32_t VELMOR_CALL velmor_ProFileCustomLightInfoSelectAll_Using(const char* path,
                                                                            const char* profileIndex,
                                                                            const char* slot,
                                                                            CustomLightItemStu* items,
                                                                            int32_t capacity, int32_t* total);
#ifdef VELMOR_CONTAINER_EXPORTS
/// Appends to items the colour items of the custom light whose index is key, in a file whose root
/// holds custom lights.
VELMOR_API void VELMOR_CALL CVelmorXML_XmlCustomLightInfoSelectAll(const char* path, const char* key,
                                                                   std::list<CustomLightItemStu>& items);
#endif
/// C form of CVelmorXML_XmlCustomLightInfoSelectAll.
VELMOR_API int32_t VELMOR_CALL velmor_XmlCustomLightInfoSelectAll(const char* path, const char* key,
                                                                  CustomLightItemStu* items, int32_t capacity,
                                                                  int32_t* total);

/// @}

// ---------------------------------------------------------------------------
// Expand light
// ---------------------------------------------------------------------------
/// \addtogroup profile
/// @{

/// Adds the expandLight section to the profile; true when it exists already or was added and written.
VELMOR_API bool VELMOR_CALL CVelmorXML_ExpandLight_CreateDataInfoNode(const char* path, const char* key);
/// True when the profile's expand light has a desktop area element.
VELMOR_API bool VELMOR_CALL CVelmorXML_ExpandLight_DesktopAreaColorCollectAbout_IsExistenceNode(const char* path,
                                                                                   const char* key);
/// True when the profile's expand light has a hardware-sensing element.
VELMOR_API bool VELMOR_CALL CVelmorXML_ExpandLight_HardwareSensingAbout_IsExistenceNode(const char* path,
                                                                                        const char* key);
/// Replaces the profile's desktop area (a missing one is not added); true when it was replaced and
/// written.
VELMOR_API bool VELMOR_CALL CVelmorXML_ExpandLight_AddProfileDesktopAreaColorCollectDataInfo(
    const char* path, const char* key, int32_t AreaInfoPosX, int32_t AreaInfoPosY, int32_t AreaInfoSizeW,
    int32_t AreaInfoSizeH);
/// Replaces the profile's hardware-sensing settings (a missing element is not added); true when it was
/// replaced and written.
VELMOR_API bool VELMOR_CALL CVelmorXML_ExpandLight_AddProfileHardwareSensingInfoDataInfo(
    const char* path, const char* key, int32_t ModelTypeNum, int32_t NormalRangeStart, int32_t NormalRangeEnd,
    int32_t NormalColorR, int32_t NormalColorG, int32_t NormalColorB, int32_t OrangeRangeStart,
    int32_t OrangeRangeEnd, int32_t OrangeColorR, int32_t OrangeColorG, int32_t OrangeColorB,
    int32_t RedRangeStart, int32_t RedRangeEnd, int32_t RedColorR, int32_t RedColorG, int32_t RedColorB);
/// Fills info with the desktop area; true when found.
VELMOR_API bool VELMOR_CALL CVelmorXML_ExpandLight_SelectProfileDesktopAreaColorCollectDataInfo(const char* path,
                                                                                   const char* key,
                                                                                   DesktopAreaInfoStu* info);
/// Fills info with the hardware-sensing settings; true when found.
VELMOR_API bool VELMOR_CALL CVelmorXML_ExpandLight_SelectProfileHardwareSensingInfoDataInfo(const char* path,
                                                                               const char* key,
                                                                               HardwareSensingInfoStu* info);

/// @}

// ---------------------------------------------------------------------------
// Onboard conversion
// ---------------------------------------------------------------------------
/// \addtogroup onboard
/// @{

// Each writes one region of the keyboard's configuration buffer (at least
// 12288 bytes) into the profile found by key.
/// Writes the key bindings of the buffer's key table (and the macro headers) into the profile.
VELMOR_API void VELMOR_CALL CVelmorXML_ProFilesDataDeal_CustomEventKey(const char* path, const char* key,
                                                                       const unsigned char* buffer);
/// Writes the bound macros of the buffer's macro blocks into the profile.
VELMOR_API void VELMOR_CALL CVelmorXML_ProFilesDataDeal_MacrosDataInfo(const char* path, const char* key,
                                                                       const unsigned char* buffer);
/// Writes custom lights "0" and "1" from the buffer's custom colours into the profile whose index
/// text is key.
VELMOR_API void VELMOR_CALL CVelmorXML_ProFilesDataDeal_CustomLightRGB(const char* path, const char* key,
                                                                       const unsigned char* buffer);
/// Writes the light items of the buffer's lighting pages into the profile: an item of the same
/// ledType is overwritten, a missing one added.
VELMOR_API void VELMOR_CALL CVelmorXML_ProFilesDataDeal_LightConfigInfo(const char* path, const char* key,
                                                                        const unsigned char* buffer);

/// @}

// ---------------------------------------------------------------------------
// Sleep time
// ---------------------------------------------------------------------------
/// \addtogroup profile
/// @{

/// Fills info with the profile's sleep times; left as it was when there are none.
VELMOR_API void VELMOR_CALL CVelmorXML_GetProFileIntoSleepTimeInfo(const char* path, const char* key,
                                                                   SleepTimeInfoStu* info);
/// Sets the profile's sleep times (a profile without them gets none).
VELMOR_API void VELMOR_CALL CVelmorXML_SetProFileIntoSleepTimeInfo(const char* path, const char* key,
                                                                   int32_t lightSleepTime, int32_t keyboardSleepTime);

/// @}

// ---------------------------------------------------------------------------
// Macro file
// ---------------------------------------------------------------------------
/// \addtogroup macro
/// @{

/// Appends the macro index, named name, to the macro file.
VELMOR_API void VELMOR_CALL CVelmorXML_CreateMacroXmlParentNode(const char* path, const char* index, const char* name);
// The bool results of this group are true when the macro was found and the file written.
#ifdef VELMOR_CONTAINER_EXPORTS
/// Appends events to the macro found by key; true when the macro was found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_AddKeyOrMouseEventItem(const char* path, std::list<KeyOrMouseEventStu> events,
                                                              const char* key);
#endif
/// C form of CVelmorXML_AddKeyOrMouseEventItem; VELMOR_STATUS_NOT_FOUND when
/// there is no such macro or no file, VELMOR_STATUS_NOT_WRITTEN for a failed write.
VELMOR_API int32_t VELMOR_CALL velmor_AddKeyOrMouseEventItem(const char* path, const KeyOrMouseEventStu* events,
                                                             int32_t count, const char* key);
/// Removes every event of the macro with this mark; true when the macro was found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_DeleteEventItem(const char* path, const char* key, const char* mark);
/// Sets the delay, type, keyCode and codeName of an event with this mark to event's (its mark and
/// operateExplain stay): the second such event for occurrence 1, the first for any other value. True
/// when the macro was found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_UpdateEventItem(const char* path, const char* key, const char* mark,
                                                       int32_t occurrence, KeyOrMouseEventStu event);
/// Moves an event with this mark of the macro whose index text is index one place up (direction 1) or
/// down (0): the first such event for occurrence 0, the second for any other value (up, the second
/// when the first opens the macro).
VELMOR_API void VELMOR_CALL CVelmorXML_MacroEventItemUpOrDownOperate(const char* path, const char* index,
                                                                     const char* mark, int32_t direction,
                                                                     int32_t occurrence);
#ifdef VELMOR_CONTAINER_EXPORTS
/// Appends the macro's events to events; true when the macro was found.
VELMOR_API bool VELMOR_CALL CVelmorXML_SelectAllKeyOrMouseEvent(const char* path, const char* key,
                                                                std::list<KeyOrMouseEventStu>* events);
#endif
/// C form of CVelmorXML_SelectAllKeyOrMouseEvent; VELMOR_STATUS_NOT_FOUND
/// when the macro was not found.
VELMOR_API int32_t VELMOR_CALL velmor_SelectAllKeyOrMouseEvent(const char* path, const char* key,
                                                               KeyOrMouseEventStu* events, int32_t capacity,
                                                               int32_t* total);
/// Removes the macro found by key; true when a macro was removed and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_DeleteMacroNode(const char* path, const char* key);
/// Renames the macro found by key; true when the macro was found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_ModifyMacroNodeName(const char* path, const char* key, const char* name);
/// Replaces macros with the (index, name) pair of every macro, in index order; left as it was when
/// the file cannot be read.
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API void VELMOR_CALL CVelmorXML_SelectMacroAllNodes(const char* path,
                                                           std::vector<std::pair<std::string, std::string>>* macros);
#endif
/// C form of CVelmorXML_SelectMacroAllNodes.
VELMOR_API int32_t VELMOR_CALL velmor_SelectMacroAllNodes(const char* path, VelmorIndexName* macros,
                                                          int32_t capacity, int32_t* total);
/// Fills node with the macro found by key: index the number of the value key matched, name the
/// attribute after it; true when found.
VELMOR_API bool VELMOR_CALL CVelmorXML_SelectMacroNodeStuDataInfo(const char* path, const char* key,
                                                                  MacroNodeStu* node);
/// True when the macro file has a macro found by key.
VELMOR_API bool VELMOR_CALL CVelmorXML_IsExistenceSelectMacroNode(const char* path, const char* key);
/// Another name of CVelmorXML_IsExistenceSelectMacroNode.
VELMOR_API bool VELMOR_CALL CVelmorXML_IsExistenceSelectMacroNodeLikeName(const char* path, const char* key);

/// @}

// ---------------------------------------------------------------------------
// Advanced keys
// ---------------------------------------------------------------------------
/// \addtogroup advanced
/// @{

/// Writes a new, empty advanced-key file at path.
VELMOR_API void VELMOR_CALL CVelmorXML_SeniorKey_CreateXMLFile(const char* path);
/// Adds the DKS, MT and TGL sections and the default stroke values.
VELMOR_API void VELMOR_CALL CVelmorXML_SeniorKey_CreateProFileXmlParentNode(const char* path);
/// Appends an advanced key of kind (1 DKS, 2 MT, 3 TGL) to its section; info.keyType is not read. True
/// when the section was found and the file written; false, a bad argument, for another kind.
VELMOR_API bool VELMOR_CALL CVelmorXML_SeniorKey_AddInfoItem(const char* path, int32_t kind, SeniorKeyInfoStu info);
/// Changes the advanced key of kind found by info.index; true when found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_SeniorKey_ModifyInfoItem(const char* path, int32_t kind, SeniorKeyInfoStu info);
/// Removes the advanced key of kind with this index; true when found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_SeniorKey_DeleteInfoItem(const char* path, int32_t kind, int32_t index);
/// Appends the keys of the DKS, MT and TGL sections to keys, in that order; true when all three were
/// found (a missing section ends the list).
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API bool VELMOR_CALL CVelmorXML_SeniorKey_SelectAllInfoItem(const char* path, std::list<SeniorKeyInfoStu>* keys);
#endif
/// C form of CVelmorXML_SeniorKey_SelectAllInfoItem; VELMOR_STATUS_NOT_FOUND
/// when a section is missing (the keys of the sections before it are there).
VELMOR_API int32_t VELMOR_CALL velmor_SeniorKey_SelectAllInfoItem(const char* path, SeniorKeyInfoStu* keys,
                                                                  int32_t capacity, int32_t* total);
/// True when an advanced key has this index; sections are searched in DKS, MT, TGL order and a missing
/// one ends the search with false.
VELMOR_API bool VELMOR_CALL CVelmorXML_SeniorKey_isInfoItemHave(const char* path, int32_t index);
/// Fills stroke with the file-wide DKS stroke values (a missing one keeps the caller's); true when
/// found.
VELMOR_API bool VELMOR_CALL CVelmorXML_SeniorKey_GetDKSStrokeStuInfo(const char* path, DKSStrokeStu* stroke);
/// Sets the file-wide DKS stroke values; true when they were found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(const char* path, int32_t Value1,
                                                                        int32_t Value2, int32_t Value3, int32_t Value4);

/// @}

// ---------------------------------------------------------------------------
// Onboard macro
// ---------------------------------------------------------------------------
/// \addtogroup macro
/// @{

/// Replaces block with the 248-byte onboard macro block of the first 62 events (all zero when events
/// is NULL), one element per byte. unused is not read.
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API void VELMOR_CALL CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock unused,
                                                                 const std::list<KeyOrMouseEventStu>* events,
                                                                 std::list<int32_t>* block);
#endif
/// C form of CVelmorXML_OnboardEditMacroWriteDeal: the onboard macro block of
/// the count events at events, VELMOR_ONBOARD_MACRO_BLOCK_SIZE bytes.
VELMOR_API int32_t VELMOR_CALL velmor_OnboardEditMacroWriteDeal(const KeyOrMouseEventStu* events, int32_t count,
                                                                uint8_t* block, int32_t capacity, int32_t* total);

/// @}

// ---------------------------------------------------------------------------
// Analog trigger
// ---------------------------------------------------------------------------
/// \addtogroup advanced
/// @{

/// Appends the trigger set index, named name.
VELMOR_API void VELMOR_CALL CVelmorXML_AxisTriggerData_CreateXmlParentNode(const char* path, const char* index,
                                                                           const char* name);
/// Appends items to the trigger set whose index text is index; true when the set was found and the
/// file written.
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API bool VELMOR_CALL CVelmorXML_AxisTriggerData_AddDataInfoItem(const char* path,
                                                                       std::list<TriggerDataInfoStu> items,
                                                                       const char* index);
#endif
/// C form of CVelmorXML_AxisTriggerData_AddDataInfoItem;
/// VELMOR_STATUS_NOT_FOUND when there is no such set or no file,
/// VELMOR_STATUS_NOT_WRITTEN for a failed write.
VELMOR_API int32_t VELMOR_CALL velmor_AxisTriggerData_AddDataInfoItem(const char* path,
                                                                      const TriggerDataInfoStu* items, int32_t count,
                                                                      const char* index);
/// Changes the key keyCodeNum in the set whose index has this number; true when the key was found and
/// the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_AxisTriggerData_ModifyNode(
    const char* path, const char* index, int32_t keyCodeNum, int32_t indexX, int32_t indexY, int32_t type,
    int32_t strengthPressNum, int32_t strengthReleaseNum, int32_t quickTriggerPressNum, int32_t quickTriggerReleaseNum);
/// Removes the trigger set whose index text is index; true when found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_AxisTriggerData_DeleteNode(const char* path, const char* index);
/// Empties the trigger set whose index text is index; true when found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_AxisTriggerData_CleanNode(const char* path, const char* index);
/// Appends the keys of the trigger set found by index to items; true when the set was found.
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API bool VELMOR_CALL CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo(const char* path, const char* index,
                                                                             std::list<TriggerDataInfoStu>* items);
#endif
/// C form of CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo;
/// VELMOR_STATUS_NOT_FOUND when the set was not found.
VELMOR_API int32_t VELMOR_CALL velmor_AxisTriggerData_SelectAllKeysDataInfo(const char* path, const char* index,
                                                                            TriggerDataInfoStu* items,
                                                                            int32_t capacity, int32_t* total);

/// @}

// ---------------------------------------------------------------------------
// SnapTap
// ---------------------------------------------------------------------------
/// \addtogroup advanced
/// @{

/// Another name of CVelmorXML_SeniorKey_CreateXMLFile.
VELMOR_API void VELMOR_CALL CVelmorXML_SnapTap_CreateXMLFile(const char* path);
/// Appends pair to the SnapTap file; true when the file was written.
VELMOR_API bool VELMOR_CALL CVelmorXML_SnapTap_CreateNode(const char* path, SnapTapStu pair);
/// Replaces the pair found by pair.bindingIndex with pair; true when found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_SnapTap_ModifyNode(const char* path, SnapTapStu pair);
/// Removes the pair with bindingIndex; true when found and the file written.
VELMOR_API bool VELMOR_CALL CVelmorXML_SnapTap_DeleteNode(const char* path, int32_t bindingIndex);
/// True when a pair has bindingIndex.
VELMOR_API bool VELMOR_CALL CVelmorXML_SnapTap_IsExistenceNode(const char* path, int32_t bindingIndex);
/// Appends every pair of the file to pairs; true when the file was read.
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API bool VELMOR_CALL CVelmorXML_SnapTap_SelectAllNodes(const char* path, std::list<SnapTapStu>* pairs);
#endif
/// C form of CVelmorXML_SnapTap_SelectAllNodes; VELMOR_STATUS_NOT_FOUND when
/// the file was not read.
VELMOR_API int32_t VELMOR_CALL velmor_SnapTap_SelectAllNodes(const char* path, SnapTapStu* pairs, int32_t capacity,
                                                             int32_t* total);

/// @}

// ---------------------------------------------------------------------------
// Layered events
// ---------------------------------------------------------------------------
/// \addtogroup advanced
/// @{

/// Adds the 128-bit event list index, named name.
VELMOR_API void VELMOR_CALL CVelmorXML_POS_CreateXmlParentNode_128Bit(const char* path, const char* index,
                                                                      const char* name);
/// Adds the layer index, named name.
VELMOR_API void VELMOR_CALL CVelmorXML_POS_CreateXmlParentNode_Layer(const char* path, const char* index,
                                                                     const char* name);
/// Appends an item to the parent (event list or layer) whose index has the number parentIndex.
VELMOR_API void VELMOR_CALL CVelmorXML_POS_AddEventItem_128Bit_AddItem(const char* path, int32_t parentIndex,
                                                                       int32_t mark, int32_t fnIndex, int32_t type,
                                                                       int32_t keyCode);
/// Appends the items of the parent whose index has the number parentIndex (position 0); true when
/// the parent was found.
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API bool VELMOR_CALL CVelmorXML_POS_InsertSelectAllEvents_128Bit(const char* path, int32_t parentIndex,
                                                                        std::list<PosEventItemStu>* items);
#endif
/// C form of CVelmorXML_POS_InsertSelectAllEvents_128Bit;
/// VELMOR_STATUS_NOT_FOUND when the parent was not found.
VELMOR_API int32_t VELMOR_CALL velmor_POS_InsertSelectAllEvents_128Bit(const char* path, int32_t parentIndex,
                                                                       PosEventItemStu* items, int32_t capacity,
                                                                       int32_t* total);
/// Appends the first parent's items of fnIndex with their positions; true when
/// the file has a first parent.
#ifdef VELMOR_CONTAINER_EXPORTS
VELMOR_API bool VELMOR_CALL CVelmorXML_POS_SelectAllEvents_128Bit(const char* path, int32_t fnIndex,
                                                                  std::list<PosEventItemStu>* items);
#endif
/// C form of CVelmorXML_POS_SelectAllEvents_128Bit; VELMOR_STATUS_NOT_FOUND
/// when the file has no first parent.
VELMOR_API int32_t VELMOR_CALL velmor_POS_SelectAllEvents_128Bit(const char* path, int32_t fnIndex,
                                                                 PosEventItemStu* items, int32_t capacity,
                                                                 int32_t* total);
/// Highest mark of the first parent's items (mode 0) or of its items of fnIndex (mode 1); 0 when none
/// (and for any other mode), -1 when the file has no first parent.
VELMOR_API int32_t VELMOR_CALL CVelmorXML_POS_QueryLastMarkNum_128Bit(const char* path, int32_t fnIndex, int32_t mode);
/// Removes the first parent's items with this mark; true when the file has a first parent and was
/// written.
VELMOR_API bool VELMOR_CALL CVelmorXML_DeleteEventItem_128Bit_DelItem(const char* path, int32_t mark);

/// @}

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VELMOR_SDK_H
