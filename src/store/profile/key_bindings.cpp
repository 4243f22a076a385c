// What each key of a profile does (`keyEvent`) and the macros its keys run
// (`bindMacro`).
#include "store/profile/key_bindings.h"

#include <cstring>

#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/event_fields.h"
#include "store/profile/profile_records.h"
#include "store/record_call.h"
#include "store/record_match.h"

namespace velmor::store::profile {

// A profile keeps two separate sections: `keyEvent` has one `item` per binding, and `bindMacro`
// has macros whose `item` children are the recorded events. The functions ahead of the unnamed
// namespace edit a profile already in memory, and the exports wrap them in changeRecord, while the
// queries go through readRecord. Neither side updates the other: removing a macro leaves the
// bindings that refer to it, and removing a binding leaves the macro. A caller that wants both
// gone makes both calls.
constexpr char kKeyEvent[] = "keyEvent";
constexpr char kBindMacro[] = "bindMacro";

// A binding is appended without looking for an earlier one with the same keyCode. To change a key,
// call removeKeyBinding first, or selectKeyBinding goes on finding the old item.
void addKeyBinding(TiXmlElement& profile, const KeyBinding& binding) {
    if (TiXmlElement* section = child(&profile, kKeyEvent)) {
        // operateType has to stay ahead of Value in this list, since bindsMacro ignores a Value it
        // meets before an operateType of "1".
        appendElement(*section, "item",
                      {{"keyCode", binding.keyCode},
                       {"keyChar", binding.keyChar},
                       {"operateType", binding.operateType},
                       {"repeatNum", binding.repeatNum},
                       {"mode", binding.mode},
                       {"Value", binding.Value}});
    }
}

void removeKeyBinding(TiXmlElement& profile, const char* keyCode) {
    TiXmlElement* section = child(&profile, kKeyEvent);
    // An item can only have been found inside a section, so section is not null when RemoveChild
    // is called. One call removes one item, even when several share the keyCode.
    if (TiXmlElement* item = findChild(section, Match::attribute("keyCode", keyCode))) section->RemoveChild(item);
}

void addBoundMacro(TiXmlElement& profile, const char* index, const char* name, std::list<KeyOrMouseEventStu>& events) {
    TiXmlElement* section = child(&profile, kBindMacro);
    if (section == nullptr) return;
    TiXmlElement& macro = appendElement(*section, "macro", {{"index", index}, {"name", name}});
    // Items are written in list order, which is the order listMacroEvents later walks them in. An
    // empty list still leaves a macro with its index and name.
    for (KeyOrMouseEventStu& event : events) appendElement(macro, "item", attributesOf(eventFields(event)));
}

void removeBoundMacro(TiXmlElement& profile, const char* macroKey) {
    TiXmlElement* section = child(&profile, kBindMacro);
    // The lookup names no attribute, unlike the keyCode lookups. listMacroEvents searches in the
    // same way, so a given key leads both functions to the same macro.
    if (TiXmlElement* macro = findChild(section, Match::anyValue(macroKey))) section->RemoveChild(macro);
}

namespace {

// Nothing reports a miss: item keeps its earlier contents when the profile or the key is not
// found, so a caller that needs to know must preset it or ask isKeyBound.
void selectKeyBinding(const char* path, const char* key, const char* keyCode, KeyEventInfoStu& item) {
    readRecord(path, byKey(key), false, [&](TiXmlElement& profile) {
        if (TiXmlElement* found = findChild(child(&profile, kKeyEvent), Match::attribute("keyCode", keyCode))) {
            readFields(*found, keyEventFields(item));
        }
        return true;
    });
}

void listKeyCodes(const char* path, const char* key, std::list<std::string>& keyCodes) {
    readRecord(path, byKey(key), false, [&](TiXmlElement& profile) {
        std::list<std::string> found;
        for (TiXmlElement* item : children(child(&profile, kKeyEvent))) {
            if (const char* keyCode = item->Attribute("keyCode")) found.emplace_back(keyCode);
        }
        keyCodes.splice(keyCodes.end(), found);
        return true;
    });
}

bool isKeyBound(const char* path, const char* key, const char* keyCode) {
    return readRecord(path, byKey(key), false, [&](TiXmlElement& profile) {
        // A key counts as bound when an item for it exists, whatever its operateType.
        return findChild(child(&profile, kKeyEvent), Match::attribute("keyCode", keyCode)) != nullptr;
    });
}

int32_t countWithOperateType(const char* path, const char* key, const char* operateType) {
    return readRecord(path, byKey(key), 0, [&](TiXmlElement& profile) {
        int32_t count = 0;
        Match sameType = Match::attribute("operateType", operateType);
        // The comparison yields a bool, which adds 1 for a matching item and 0 for another.
        for (TiXmlElement* item : children(child(&profile, kKeyEvent))) count += sameType.in(*item) != nullptr;
        return count;
    });
}

// A Value counts only after an operateType of "1" in the same item, as every
// item written here has them in that order.
bool bindsMacro(const TiXmlElement& item, const char* macroValue) {
    // For operateType="1" Value="7" and a macroValue of "7", the first attribute sets the flag and
    // the second returns true. With operateType="2" the flag stays false, Value is passed over and
    // the loop ends in false.
    bool macroBinding = false;
    for (const TiXmlAttribute* attribute = item.FirstAttribute(); attribute != nullptr; attribute = attribute->Next()) {
        if (std::strcmp(attribute->Name(), "operateType") == 0 && std::strcmp(attribute->Value(), "1") == 0) {
            macroBinding = true;
        } else if (macroBinding && std::strcmp(attribute->Name(), "Value") == 0) {
            // The first Value after the flag settles the answer, so later attributes are not read.
            // The null test comes first because strcmp must not be given null.
            return macroValue != nullptr && std::strcmp(attribute->Value(), macroValue) == 0;
        }
    }
    return false;
}

int32_t countBoundToMacro(const char* path, const char* key, const char* macroValue) {
    // A missing profile gives -1 here, so it can be told from a profile in which no key runs the
    // macro, which gives 0. countWithOperateType gives 0 in both cases.
    return readRecord(path, byKey(key), -1, [&](TiXmlElement& profile) {
        int32_t count = 0;
        for (TiXmlElement* item : children(child(&profile, kKeyEvent))) count += bindsMacro(*item, macroValue);
        return count;
    });
}

void listMacroEvents(const char* path, const char* key, const char* macroKey, std::list<KeyOrMouseEventStu>& events) {
    readRecord(path, byKey(key), false, [&](TiXmlElement& profile) {
        TiXmlElement* macro = findChild(child(&profile, kBindMacro), Match::anyValue(macroKey));
        appendRecords<KeyOrMouseEventStu>(macro, eventFields, events);
        return true;
    });
}

// The record's texts, each ended within its field.
KeyEventInfoStu terminated(KeyEventInfoStu item) {
    // The parameter is this function's own copy, so ending the texts does not alter the caller's
    // record.
    terminate(item.keyCode);
    terminate(item.keyChar);
    terminate(item.operateType);
    terminate(item.repeatNum);
    terminate(item.mode);
    terminate(item.Value);
    return item;
}

}  // namespace
}  // namespace velmor::store::profile

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace store = velmor::store;
namespace profile = velmor::store::profile;

extern "C" {

VELMOR_API void CVelmorXML_AddProFileMacroWithKeyInfoItem(const char* path, const char* key, const char* keyCode,
                                                          const char* keyChar, const char* operateType,
                                                          const char* repeatNum, const char* mode, const char* Value) {
    exportCall(storeEnabled, [&] {
        profile::KeyBinding binding{keyCode, keyChar, operateType, repeatNum, mode, Value};
        store::changeRecord(path, store::byKey(key), store::Missing::LeaveFile,
                            [&](TiXmlElement& found) { profile::addKeyBinding(found, binding); });
    });
}

VELMOR_API void CVelmorXML_AddProFileMacroWithKeyInfoItemStu(const char* path, const char* key,
                                                             const KeyEventInfoStu* item) {
    exportCall(storeEnabled, [&] {
        if (!validArguments(item != nullptr)) return;
        KeyEventInfoStu texts = profile::terminated(*item);
        CVelmorXML_AddProFileMacroWithKeyInfoItem(path, key, texts.keyCode, texts.keyChar, texts.operateType,
                                                  texts.repeatNum, texts.mode, texts.Value);
    });
}

VELMOR_API void CVelmorXML_DeleteProFileMacroWithKeyInfoItem(const char* path, const char* key, const char* keyCode) {
    exportCall(storeEnabled, [&] {
        store::changeRecord(path, store::byKey(key), store::Missing::LeaveFile,
                            [&](TiXmlElement& found) { profile::removeKeyBinding(found, keyCode); });
    });
}

VELMOR_API void CVelmorXML_SelectProFileKeyOperateInfo(const char* path, const char* key, const char* keyCode,
                                                       KeyEventInfoStu* item) {
    exportCall(storeEnabled, [&] {
        if (validArguments(item != nullptr)) profile::selectKeyBinding(path, key, keyCode, *item);
    });
}

VELMOR_API void CVelmorXML_ProFileKeyInfoSelectAll(const char* path, const char* key,
                                                   std::list<std::string>& keyCodes) {
    exportCall(storeEnabled, [&] { profile::listKeyCodes(path, key, keyCodes); });
}

VELMOR_API bool CVelmorXML_IsProFileCurrentKeyLinkCustomEvent(const char* path, const char* key, const char* keyCode) {
    return exportCall(storeEnabled, false, [&] { return profile::isKeyBound(path, key, keyCode); });
}

VELMOR_API int32_t CVelmorXML_GetProFileBindingEventKeysNum(const char* path, const char* key,
                                                            const char* operateType) {
    return exportCall(storeEnabled, 0, [&] { return profile::countWithOperateType(path, key, operateType); });
}

VELMOR_API int32_t CVelmorXML_GetProFileValueNum(const char* path, const char* key, const char*, const char* Value) {
    return exportCall(storeEnabled, -1, [&] { return profile::countBoundToMacro(path, key, Value); });
}

VELMOR_API void CVelmorXML_AddProFileBindMacroItem(const char* path, const char* key,
                                                   std::list<KeyOrMouseEventStu> events, const char* macroIndex,
                                                   const char* macroName) {
    exportCall(storeEnabled, [&] {
        store::changeRecord(path, store::byKey(key), store::Missing::LeaveFile,
                            [&](TiXmlElement& found) { profile::addBoundMacro(found, macroIndex, macroName, events); });
    });
}

VELMOR_API void CVelmorXML_DeleteProFileBindMacroNode(const char* path, const char* key, const char* macroKey) {
    exportCall(storeEnabled, [&] {
        store::changeRecord(path, store::byKey(key), store::Missing::LeaveFile,
                            [&](TiXmlElement& found) { profile::removeBoundMacro(found, macroKey); });
    });
}

VELMOR_API void CVelmorXML_ProFileMacroWithKeyInfoSelectAll(const char* path, const char* key, const char* macroKey,
                                                            const char*, std::list<KeyOrMouseEventStu>& events) {
    exportCall(storeEnabled, [&] { profile::listMacroEvents(path, key, macroKey, events); });
}

}  // extern "C"
