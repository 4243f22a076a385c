// The keyboard's configuration buffer, read out of its memory by the
// application, turned into the profile's key bindings, bound macros, custom
// lights and light settings.
//
// Each export decodes its region first (writing the decoded bytes to standard
// output as it goes), then loads the profile file once, makes every change
// with the functions that the item exports use, in the order the item exports
// would make them, and saves once when one of them would have saved.
#include <tinyxml.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "frame/diagnostics.h"
#include "frame/fixed_text.h"
#include "frame/frame.h"
#include "frame/status.h"
#include "frame/key_tables.h"
#include "store/profile/custom_lights.h"
#include "store/profile/key_bindings.h"
#include "store/profile/light_settings.h"
#include "store/record_call.h"
#include "store/record_match.h"
#include "velmorSdk.h"

namespace velmor::store::profile {
namespace {

using frame::diagnosticBytes;
using Byte = unsigned char;
using Bytes = std::vector<Byte>;

// Where the regions lie in the configuration buffer (at least 12288 bytes).
struct Region {
    std::size_t offset;
    std::size_t length;
};

constexpr std::size_t kKeyEntrySize = 4;  // type, then three bytes the type gives meaning to
constexpr std::size_t kKeyTableSize = kKeyEntrySize * frame::kMatrixCells;
constexpr Region kKeyTable{0, kKeyTableSize};

constexpr int kMacroBlockCount = 10;
constexpr std::size_t kMacroBlockSize = 256;
constexpr std::size_t kMacroBlocksSize = kMacroBlockSize * kMacroBlockCount;
constexpr Region kMacroBlocks{1536, kMacroBlocksSize};
constexpr std::size_t kRunModeByte = 1;  // of a block's 8-byte header: run mode minus 1
constexpr std::size_t kRepeatByte = 5;   // repeat count
constexpr std::size_t kMacroEventsStart = 8;
constexpr int kMacroEventCount = 62;
constexpr std::size_t kMacroEventSize = 4;  // code, kind, delay high byte, delay low byte
constexpr std::size_t kListEndByte = 7;     // of the event area; kListEnd there ends the macro list
constexpr Byte kListEnd = 0xFF;

constexpr std::size_t kColourEntrySize = 3;  // red, green, blue
constexpr std::size_t kCustomLightSize = kColourEntrySize * frame::kMatrixCells;
constexpr Region kCustomLights[] = {{4156, kCustomLightSize}, {4608, kCustomLightSize}};

constexpr std::size_t kLightPageSize = 512;
constexpr int kLightPageCount = 14;
constexpr std::size_t kLightPagesSize = kLightPageSize * kLightPageCount;
constexpr Region kLightPages{5120, kLightPagesSize};
constexpr int kLastModePage = 10;  // pages 1-10 hold two modes each; 11-13 are unused
constexpr int kNoLowBitSet = 31;
// Page 0: one byte per mode, the mode in use; pages 1-10: 18-byte records of
// two modes of 9 bytes. Each is found by the lowest set bit k of the page's
// first word, at start + stride * k.
struct PageRecord {
    std::size_t start;
    std::size_t stride;
    std::size_t length;
};
constexpr PageRecord kModeInUse{4, 8, 1};
constexpr PageRecord kModePair{4, 20, 18};
constexpr std::size_t kModeSize = 9;  // brightness, speed, mode RGB, background RGB, flags
constexpr int kLightGroup = 0;

// The region's bytes, copied out of the caller's buffer.
Bytes copyOf(const Byte* buffer, Region region) {
    return Bytes(buffer + region.offset, buffer + region.offset + region.length);
}

// The name of a key code in the key name table, as the application may have
// replaced it; null for a code it does not know.
const std::string* keyName(int32_t code) {
    auto found = frame::keyNameTable.find(code);
    return found == frame::keyNameTable.end() ? nullptr : &found->second;
}

template <std::size_t N>
int32_t numberFor(const std::array<std::pair<Byte, int32_t>, N>& table, Byte code) {
    for (const auto& [known, number] : table) {
        if (known == code) return number;
    }
    return 0;
}

// ---- Key bindings ----------------------------------------------------------

enum BindingType : Byte {
    kSendKey = 0,
    kFnKey = 1,
    kFunction = 7,
    kMacro = 16,
    kMouseAction = 18,
    kCombination = 19,
};

constexpr char kFnKeyCode[] = "-10";

// The USB HID modifier usages 0xE0-0xE7, in bit order of the modifier mask.
int32_t modifierBit(Byte code) {
    constexpr Byte kLeftCtrl = 224;
    return code >= kLeftCtrl && code < kLeftCtrl + 8 ? 1 << (code - kLeftCtrl) : 0;
}

constexpr std::array<std::pair<Byte, int32_t>, 12> kFunctionNumbers{
    {{16, 0}, {17, 1}, {18, 2}, {19, 3}, {20, 4}, {21, 5}, {22, 6}, {48, 8}, {50, 9}, {52, 10}, {35, 11}, {32, 12}}};
constexpr std::array<std::pair<Byte, int32_t>, 6> kMouseActions{{{1, 0}, {2, 2}, {4, 1}, {8, 5}, {16, 6}, {255, 4}}};
constexpr Byte kMouseActionShortcut = 1;  // a = 1 gives action 3 whatever b holds
constexpr int32_t kShortcutAction = 3;

// One `keyEvent` item to write, its six texts in item order.
struct KeyItem {
    std::string keyCode, keyChar, operateType, repeatNum, mode, Value;

    KeyBinding texts() const {
        return {keyCode.c_str(), keyChar.c_str(), operateType.c_str(), repeatNum.c_str(), mode.c_str(), Value.c_str()};
    }
};

struct Action {
    const char* operateType;
    int32_t repeatNum;
    int32_t mode;
    std::string Value;
};

std::string commaPair(int32_t first, int32_t second) { return std::to_string(first) + "," + std::to_string(second); }

// The n-th macro binding runs macro n with the repeat count and run mode of
// block n's header. The buffer has ten blocks; later bindings, which have no
// header, run once in mode 1.
Action macroAction(const Bytes& blocks, int macro) {
    if (macro >= kMacroBlockCount) return {"1", 1, 1, std::to_string(macro)};
    const Byte* header = &blocks[macro * kMacroBlockSize];
    return {"1", header[kRepeatByte], header[kRunModeByte] + 1, std::to_string(macro)};
}

// What an entry binds its key to; none for a type that binds nothing (the
// key keeps its old binding). A macro binding counts itself in `macros`.
std::optional<Action> actionOf(const Byte* entry, const Bytes& blocks, int& macros) {
    const Byte a = entry[1], b = entry[2], c = entry[3];
    switch (entry[0]) {
        case kSendKey:
            return Action{"0", 1, 1, std::to_string(a)};
        case kFnKey:
            return Action{"0", 1, 1, kFnKeyCode};
        case kMacro:
            return macroAction(blocks, macros++);
        case kCombination:
            return Action{"2", 1, 1,
                          c == 0 ? commaPair(modifierBit(a), b) : commaPair(modifierBit(a) + modifierBit(b), c)};
        case kFunction:
            return Action{"3", 1, 1, std::to_string(numberFor(kFunctionNumbers, a))};
        case kMouseAction:
            return Action{"4", 1, 1,
                          std::to_string(a == kMouseActionShortcut ? kShortcutAction : numberFor(kMouseActions, b))};
        default:
            return std::nullopt;
    }
}

// Entry e belongs to the key at matrix cell e. A key code that the key name
// table does not know ends the table.
std::vector<KeyItem> decodeKeyTable(const Bytes& keys, const Bytes& blocks) {
    std::vector<KeyItem> items;
    int macros = 0;
    for (int e = 0; e < frame::kMatrixCells; ++e) {
        const Byte* entry = &keys[e * kKeyEntrySize];
        diagnosticBytes(entry, 1);
        if (entry[0] == kSendKey) diagnosticBytes(entry + 1, 1);
        if (entry[0] == kSendKey && entry[1] == 0) continue;
        diagnosticBytes(entry, kKeyEntrySize);
        const int32_t code = frame::keyMatrix[e];
        if (code == 0) continue;
        const std::string* name = keyName(code);
        if (name == nullptr) break;
        if (std::optional<Action> action = actionOf(entry, blocks, macros)) {
            items.push_back({std::to_string(code), *name, action->operateType, std::to_string(action->repeatNum),
                             std::to_string(action->mode), std::move(action->Value)});
        }
    }
    return items;
}

// Each key loses its old binding before it gets the new one.
bool applyKeyItems(TiXmlElement& profile, const std::vector<KeyItem>& items) {
    for (const KeyItem& item : items) {
        removeKeyBinding(profile, item.keyCode.c_str());
        addKeyBinding(profile, item.texts());
    }
    return !items.empty();
}

// ---- Macros ------------------------------------------------------------------

enum EventKind : Byte {
    kKeyRelease = 0x00,
    kMouseRelease = 0x01,
    kKeyPress = 0x10,
    kMousePress = 0x11,
};

constexpr char kEventMark[] = "mark-0123456789";
constexpr char kUnknownKeyName[] = "keyMouse";

// A mouse button's press code; its release code follows it.
struct MouseButton {
    Byte button;
    int32_t pressCode;
    const char* name;
};
constexpr MouseButton kMouseButtons[] = {{1, 513, "Left"}, {2, 516, "Right"}, {4, 519, "Center"}};

const MouseButton* mouseButton(Byte button) {
    for (const MouseButton& known : kMouseButtons) {
        if (known.button == button) return &known;
    }
    return nullptr;
}

// Any kind other than the two releases counts as a press.
KeyOrMouseEventStu eventOf(const Byte* entry) {
    const Byte code = entry[0], kind = entry[1];
    diagnosticBytes(entry + 2, 2);
    const bool mouse = kind == kMousePress || kind == kMouseRelease;
    const bool press = kind != kKeyRelease && kind != kMouseRelease;
    KeyOrMouseEventStu event{};
    frame::copyText(event.mark, kEventMark);
    frame::copyText(event.delay, std::to_string(entry[2] * 256 + entry[3]).c_str());
    frame::copyText(event.type, mouse ? "mouse" : "key");
    frame::copyText(event.operateExplain, press ? "down" : "up");
    if (const MouseButton* button = mouse ? mouseButton(code) : nullptr) {
        frame::copyText(event.keyCode, std::to_string(button->pressCode + (press ? 0 : 1)).c_str());
        frame::copyText(event.codeName, (std::string(button->name) + (press ? " Click Down" : " Click Up")).c_str());
    } else {
        const std::string* name = keyName(code);
        frame::copyText(event.keyCode, std::to_string(code).c_str());
        frame::copyText(event.codeName, name == nullptr ? kUnknownKeyName : name->c_str());
    }
    return event;
}

struct BoundMacro {
    std::string index;
    std::list<KeyOrMouseEventStu> events;
};

// Blocks without events are left out; the end mark ends the list.
std::vector<BoundMacro> decodeMacroBlocks(const Bytes& blocks) {
    std::vector<BoundMacro> macros;
    for (int i = 0; i < kMacroBlockCount; ++i) {
        const Byte* events = &blocks[i * kMacroBlockSize + kMacroEventsStart];
        if (events[kListEndByte] == kListEnd) break;
        BoundMacro macro{std::to_string(i), {}};
        for (int n = 0; n < kMacroEventCount; ++n) {
            const Byte* entry = events + n * kMacroEventSize;
            if (entry[0] != 0) macro.events.push_back(eventOf(entry));
        }
        if (!macro.events.empty()) macros.push_back(std::move(macro));
    }
    return macros;
}

bool applyMacros(TiXmlElement& profile, std::vector<BoundMacro>& macros) {
    for (BoundMacro& macro : macros) {
        removeBoundMacro(profile, macro.index.c_str());
        addBoundMacro(profile, macro.index.c_str(), ("Macro" + macro.index).c_str(), macro.events);
    }
    return !macros.empty();
}

// ---- Custom lights -------------------------------------------------------------

constexpr int32_t kOnboardTransparency = 128;

// Entry e colours the key at matrix cell e; black entries colour nothing. A
// cell without a key, or a key the name table does not know, ends the list.
std::vector<CustomLightItemStu> decodeColours(const Bytes& colours) {
    std::vector<CustomLightItemStu> items;
    for (int e = 0; e < frame::kMatrixCells; ++e) {
        const Byte* rgb = &colours[e * kColourEntrySize];
        diagnosticBytes(rgb, kColourEntrySize);
        if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0) continue;
        const int32_t code = frame::keyMatrix[e];
        const std::string* name = code == 0 ? nullptr : keyName(code);
        if (name == nullptr) break;
        CustomLightItemStu item{};
        frame::copyText(item.keyCode, std::to_string(code).c_str());
        frame::copyText(item.codeName, name->c_str());
        item.indexX = e / frame::kMatrixColumns;
        item.indexY = e % frame::kMatrixColumns;
        item.colorR = rgb[0];
        item.colorG = rgb[1];
        item.colorB = rgb[2];
        item.transparentNum = kOnboardTransparency;
        items.push_back(item);
    }
    return items;
}

// A missing custom light is created unused; an existing one keeps its name
// and marks and only has its items replaced. False when nothing changed.
bool applyCustomLight(TiXmlElement& profile, int slot, const std::vector<CustomLightItemStu>& items) {
    const std::string index = std::to_string(slot);
    bool changed = false;
    if (findCustomLight(profile, index.c_str()) == nullptr) {
        changed = addCustomLight(profile, index.c_str(), ("Custom " + index).c_str(), "UnUsing", -1);
    }
    TiXmlElement* customLight = findCustomLight(profile, index.c_str());
    if (customLight == nullptr) return changed;
    removeCustomLightItems(*customLight);
    for (const CustomLightItemStu& item : items) addCustomLightItem(*customLight, item);
    return true;
}

// ---- Light settings ------------------------------------------------------------

// The number of the lowest set bit among bits 0-30 of the page's first word
// (little-endian), or 31 when none of them is set.
int lowestSetBit(const Byte* page) {
    const uint32_t word = page[0] | page[1] << 8 | page[2] << 16 | static_cast<uint32_t>(page[3]) << 24;
    for (int bit = 0; bit < kNoLowBitSet; ++bit) {
        if (word & (1u << bit)) return bit;
    }
    return kNoLowBitSet;
}

// The page's record as its first word places it; null when that lies beyond
// the page.
const Byte* pageRecord(const Byte* page, const PageRecord& record) {
    const std::size_t offset = record.start + record.stride * lowestSetBit(page);
    return offset + record.length <= kLightPageSize ? page + offset : nullptr;
}

// Bit 0 of the flags is the multicolour switch, bits 1-3 the direction.
ColorInfoDataStu modeOf(const Byte* d, int32_t ledType) {
    diagnosticBytes(d, kModeSize);
    return ColorInfoDataStu{kLightGroup, ledType, d[0], d[1],          d[2],     d[3], d[4],
                            d[5],        d[6],    d[7], d[8] >> 1 & 7, d[8] & 1, 0,    0};
}

struct LightModes {
    std::optional<int32_t> usingIndex;
    std::vector<ColorInfoDataStu> modes;  // ledType 0-19 in page order
};

// Pages whose record lies beyond the page are left out.
LightModes decodeLightPages(const Bytes& pages) {
    LightModes light;
    if (const Byte* inUse = pageRecord(&pages[0], kModeInUse)) light.usingIndex = *inUse;
    for (int p = 1; p <= kLastModePage; ++p) {
        const Byte* record = pageRecord(&pages[p * kLightPageSize], kModePair);
        if (record == nullptr) continue;
        light.modes.push_back(modeOf(record, 2 * p - 2));
        light.modes.push_back(modeOf(record + kModeSize, 2 * p - 1));
    }
    return light;
}

// A mode overwrites the item of its ledType, or is added when there is none.
bool applyLightModes(TiXmlElement& profile, const LightModes& light) {
    if (light.usingIndex) setUsingIndex(profile, kLightGroup, *light.usingIndex);
    for (const ColorInfoDataStu& mode : light.modes) {
        if (findLightItem(profile, kLightGroup, mode.ledType) != nullptr) {
            modifyLightItem(profile, kLightGroup, mode.ledType, mode);
        } else {
            addLightItem(profile, kLightGroup, mode);
        }
    }
    return light.usingIndex || !light.modes.empty();
}

// ---- The conversions -------------------------------------------------------------

void convertKeyTable(const char* path, const char* key, const Byte* buffer) {
    std::vector<KeyItem> items = decodeKeyTable(copyOf(buffer, kKeyTable), copyOf(buffer, kMacroBlocks));
    changeRecord(path, byKey(key), Missing::LeaveFile,
                 [&](TiXmlElement& profile) { return applyKeyItems(profile, items); });
}

void convertMacroBlocks(const char* path, const char* key, const Byte* buffer) {
    std::vector<BoundMacro> macros = decodeMacroBlocks(copyOf(buffer, kMacroBlocks));
    changeRecord(path, byKey(key), Missing::LeaveFile,
                 [&](TiXmlElement& profile) { return applyMacros(profile, macros); });
}

// Custom lights take their profile by index, as their item exports do.
void convertCustomLights(const char* path, const char* key, const Byte* buffer) {
    std::vector<std::vector<CustomLightItemStu>> slots;
    for (const Region& region : kCustomLights) slots.push_back(decodeColours(copyOf(buffer, region)));
    changeRecord(path, byIndex(key), Missing::LeaveFile, [&](TiXmlElement& profile) {
        bool changed = false;
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            changed = applyCustomLight(profile, static_cast<int>(slot), slots[slot]) || changed;
        }
        return changed;
    });
}

void convertLightPages(const char* path, const char* key, const Byte* buffer) {
    LightModes light = decodeLightPages(copyOf(buffer, kLightPages));
    changeRecord(path, byKey(key), Missing::LeaveFile,
                 [&](TiXmlElement& profile) { return applyLightModes(profile, light); });
}

}  // namespace
}  // namespace velmor::store::profile

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace profile = velmor::store::profile;

extern "C" {

VELMOR_API void CVelmorXML_ProFilesDataDeal_CustomEventKey(const char* path, const char* key,
                                                           const unsigned char* buffer) {
    exportCall(storeEnabled, [&] {
        if (validArguments(buffer != nullptr)) profile::convertKeyTable(path, key, buffer);
    });
}

VELMOR_API void CVelmorXML_ProFilesDataDeal_MacrosDataInfo(const char* path, const char* key,
                                                           const unsigned char* buffer) {
    exportCall(storeEnabled, [&] {
        if (validArguments(buffer != nullptr)) profile::convertMacroBlocks(path, key, buffer);
    });
}

VELMOR_API void CVelmorXML_ProFilesDataDeal_CustomLightRGB(const char* path, const char* key,
                                                           const unsigned char* buffer) {
    exportCall(storeEnabled, [&] {
        if (validArguments(buffer != nullptr)) profile::convertCustomLights(path, key, buffer);
    });
}

VELMOR_API void CVelmorXML_ProFilesDataDeal_LightConfigInfo(const char* path, const char* key,
                                                            const unsigned char* buffer) {
    exportCall(storeEnabled, [&] {
        if (validArguments(buffer != nullptr)) profile::convertLightPages(path, key, buffer);
    });
}

}  // extern "C"
