// The lighting effects of the profile's three light groups (`light0` to
// `light2`) and the group attributes.
#include "store/profile/light_settings.h"

#include <cstring>

#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/profile/profile_records.h"
#include "store/record_call.h"
#include "store/record_match.h"

namespace velmor::store::profile {

// The result points at static literals, so callers neither free nor copy it. They must allow for
// null, which setSectionAttribute tests for itself.
const char* groupSection(int32_t group) {
    static const char* const kSections[] = {"light0", "light1", "light2"};
    // The range test runs before the indexing, so a group of -1 or 3 gives null instead of a read
    // outside the three-entry table.
    return group >= 0 && group < 3 ? kSections[group] : nullptr;
}

// The element found belongs to the loaded document, so the pointer must not be kept once that
// document is gone.
TiXmlElement* findLightItem(TiXmlElement& profile, int32_t group, int32_t ledType) {
    return findChild(child(&profile, groupSection(group)), Match::number("ledType", ledType));
}

// No check for an existing ledType is made here. After adding the same one twice, findLightItem
// still returns the earlier item, so later changes reach only that one. A missing section is not
// created.
void addLightItem(TiXmlElement& profile, int32_t group, ColorInfoDataStu item) {
    if (TiXmlElement* section = child(&profile, groupSection(group))) {
        appendElement(*section, "item", attributesOf(lightItemFields(item)));
    }
}

// The new values include ledType itself, so matching 3 with an item of type 5 turns item 3 into
// item 5, and a later search for 3 passes it by. Without a match nothing is added.
void modifyLightItem(TiXmlElement& profile, int32_t group, int32_t matchLedType, ColorInfoDataStu item) {
    if (TiXmlElement* found = findLightItem(profile, group, matchLedType)) {
        setAttributes(*found, attributesOf(lightItemFields(item)));
    }
}

void setSectionAttribute(TiXmlElement& profile, const char* section, const char* attribute, int32_t value) {
    // groupSection gives null for an unknown group, and strcmp must not receive it.
    if (section == nullptr) return;
    for (TiXmlElement* element : children(&profile)) {
        // SetAttribute overwrites an existing value or creates the attribute. The loop goes on
        // after a match, so repeated sections end up with the same value.
        if (std::strcmp(element->Value(), section) == 0) element->SetAttribute(attribute, value);
    }
}

void setUsingIndex(TiXmlElement& profile, int32_t group, int32_t value) {
    setSectionAttribute(profile, groupSection(group), "usingIndex", value);
}

namespace {

bool hasLightItem(const char* path, const char* key, int32_t group, int32_t ledType) {
    return readRecord(path, byKey(key), false,
                      [&](TiXmlElement& profile) { return findLightItem(profile, group, ledType) != nullptr; });
}

// True when the item was found with at least one attribute to read.
bool readLightItem(const char* path, const char* key, int32_t group, int32_t ledType, ColorInfoDataStu& config) {
    return readRecord(path, byKey(key), false, [&](TiXmlElement& profile) {
        TiXmlElement* item = findLightItem(profile, group, ledType);
        // Both tests come before any write, so config keeps the caller's values on this false. An
        // item without attributes fails here, although hasLightItem reports it as present.
        if (item == nullptr || item->FirstAttribute() == nullptr) return false;
        readFields(*item, lightItemFields(config));
        return true;
    });
}

// The attribute of the profile's first `section`; notFound when either is missing.
int32_t readSectionNumber(const char* path, const char* key, const char* section, const char* attribute,
                          int32_t notFound) {
    return readRecord(path, byKey(key), notFound, [&](TiXmlElement& profile) {
        TiXmlElement* element = child(&profile, section);
        const char* value = element == nullptr ? nullptr : element->Attribute(attribute);
        // Only an absent attribute yields notFound. A stored "0" comes back as 0 even when
        // notFound is 1.
        return value == nullptr ? notFound : parseInt(value);
    });
}

void setOnSections(const char* path, const char* key, const char* section, const char* attribute, int32_t value) {
    changeRecord(path, byKey(key), Missing::LeaveFile,
                 [&](TiXmlElement& profile) { setSectionAttribute(profile, section, attribute, value); });
}

}  // namespace
}  // namespace velmor::store::profile

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace store = velmor::store;
namespace profile = velmor::store::profile;

extern "C" {

VELMOR_API void CVelmorXML_AddProFileLightInfoItem(const char* path, const char* key, int32_t group, int32_t ledType,
                                                   int32_t ledBrightness, int32_t ledSpeed, int32_t ledModeR,
                                                   int32_t ledModeG, int32_t ledModeB, int32_t ledBgR, int32_t ledBgG,
                                                   int32_t ledBgB, int32_t ledDirection, int32_t ledModeType,
                                                   int32_t ledOpenOrClose, int32_t ledUpdate) {
    exportCall(storeEnabled, [&] {
        ColorInfoDataStu item{group,  ledType, ledBrightness, ledSpeed,     ledModeR,    ledModeG,       ledModeB,
                              ledBgR, ledBgG,  ledBgB,        ledDirection, ledModeType, ledOpenOrClose, ledUpdate};
        store::changeRecord(path, store::byKey(key), store::Missing::LeaveFile,
                            [&](TiXmlElement& found) { profile::addLightItem(found, group, item); });
    });
}

VELMOR_API void CVelmorXML_ModifyProFileLightInfoItem(const char* path, const char* key, int32_t group,
                                                      int32_t matchLedType, int32_t ledKeyboardOrSide, int32_t ledType,
                                                      int32_t ledBrightness, int32_t ledSpeed, int32_t ledModeR,
                                                      int32_t ledModeG, int32_t ledModeB, int32_t ledBgR,
                                                      int32_t ledBgG, int32_t ledBgB, int32_t ledDirection,
                                                      int32_t ledModeType, int32_t ledOpenOrClose, int32_t ledUpdate) {
    exportCall(storeEnabled, [&] {
        ColorInfoDataStu item{ledKeyboardOrSide, ledType,     ledBrightness,  ledSpeed, ledModeR,
                              ledModeG,          ledModeB,    ledBgR,         ledBgG,   ledBgB,
                              ledDirection,      ledModeType, ledOpenOrClose, ledUpdate};
        store::changeRecord(path, store::byKey(key), store::Missing::LeaveFile,
                            [&](TiXmlElement& found) { profile::modifyLightItem(found, group, matchLedType, item); });
    });
}

VELMOR_API bool CVelmorXML_IsProFileAlreadyHaveLightInfo(const char* path, const char* key, int32_t group,
                                                         int32_t ledType) {
    return exportCall(storeEnabled, false, [&] { return profile::hasLightItem(path, key, group, ledType); });
}

VELMOR_API bool CVelmorXML_SelectProfileColorDataInfo(const char* path, const char* key, int32_t group, int32_t ledType,
                                                      ColorInfoDataStu* config) {
    return exportCall(storeEnabled, false, [&] {
        return validArguments(config != nullptr) && profile::readLightItem(path, key, group, ledType, *config);
    });
}

VELMOR_API void CVelmorXML_ModifyProFileLightSynchronizeStatus(const char* path, const char* key, int32_t value) {
    exportCall(storeEnabled, [&] { profile::setOnSections(path, key, "light0", "SynchronizeStatus", value); });
}

VELMOR_API int32_t CVelmorXML_SelectProFileLightSynchronizeStatus(const char* path, const char* key) {
    return exportCall(storeEnabled, 0,
                      [&] { return profile::readSectionNumber(path, key, "light0", "SynchronizeStatus", 0); });
}

VELMOR_API void CVelmorXML_ModifyProFileLightTypeRuningStatus(const char* path, const char* key, int32_t value) {
    exportCall(storeEnabled, [&] { profile::setOnSections(path, key, "light0", "ledOpenOrClose", value); });
}

VELMOR_API int32_t CVelmorXML_SelectProFileLightTypeRuningStatus(const char* path, const char* key) {
    return exportCall(storeEnabled, -1,
                      [&] { return profile::readSectionNumber(path, key, "light0", "ledOpenOrClose", 0); });
}

VELMOR_API void CVelmorXML_ModifyProFileMouseLightUsingIndex(const char* path, const char* key, int32_t group,
                                                             int32_t value) {
    exportCall(storeEnabled, [&] {
        store::changeRecord(path, store::byKey(key), store::Missing::LeaveFile,
                            [&](TiXmlElement& found) { profile::setUsingIndex(found, group, value); });
    });
}

VELMOR_API int32_t CVelmorXML_SelectProFileMouseLightTypeUsingIndex(const char* path, const char* key, int32_t group) {
    return exportCall(storeEnabled, -1, [&] {
        return profile::readSectionNumber(path, key, profile::groupSection(group), "usingIndex", 1);
    });
}

}  // extern "C"
