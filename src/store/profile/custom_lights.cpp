// Custom lights (`customLight`/`customLed`): named per-key colour pictures.
// These exports take the profile by its index alone.
#include "store/profile/custom_lights.h"

#include <string_view>

#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/profile/profile_records.h"
#include "store/record_call.h"
#include "store/record_match.h"

namespace velmor::store::profile {

// Edits and reads the colour pictures of a profile, nested as profile, `customLight` section,
// `customLed` and colour `item`. The functions outside the unnamed namespace work on an element
// the caller has loaded and never save, so several of them can share one save. The path-based
// helpers wrap them or their own steps in `changeRecord` or `readRecord`, which find the profile
// by its index. Inside a change, the returned `Outcome` tells whether the inner element was there
// as well. The C exports at the end only choose the helper and the attributes to match or set.
constexpr char kCustomLight[] = "customLight";

// The element stays owned by the profile's document, so the pointer is good only while that
// document lives and the element has not been removed. Null means there is no such light, and
// callers have to test for it.
TiXmlElement* findCustomLight(TiXmlElement& profile, const char* customIndex) {
    return findChild(child(&profile, kCustomLight), Match::attribute("index", customIndex));
}

bool addCustomLight(TiXmlElement& profile, const char* customIndex, const char* name, const char* isUsing,
                    int32_t usingFlagIndex) {
    TiXmlElement* section = child(&profile, kCustomLight);
    // The section is not created on demand. Without it nothing is added, and the false lets the
    // caller tell this from a successful append.
    if (section == nullptr) return false;
    // An index already in use is not looked for. A second `customLed` with the same index lands
    // behind the first, and `findCustomLight` keeps returning the first, so a caller that needs
    // unique indexes checks before adding.
    appendElement(*section, "customLed",
                  {{"index", customIndex}, {"name", name}, {"isUsing", isUsing}, {"usingFlagIndex", usingFlagIndex}});
    return true;
}

// The field table is also used to fill structs when listing, so it works on a modifiable struct.
// Taking `item` by value provides one without touching the caller's data.
void addCustomLightItem(TiXmlElement& customLight, CustomLightItemStu item) {
    appendElement(customLight, "item", attributesOf(customItemFields(item)));
}

// TinyXML's `Clear` deletes the child nodes, so pointers to items taken earlier are dead
// afterwards. The light can still be found by its index and filled again with
// `addCustomLightItem`.
void removeCustomLightItems(TiXmlElement& customLight) { customLight.Clear(); }

namespace {

bool appendCustomLight(const char* path, const char* profileIndex, const char* customIndex, const char* name,
                       const char* isUsing, int32_t usingFlagIndex) {
    // The profile may be found while its section is missing. Turning the false from
    // `addCustomLight` into `Absent` keeps that case from counting as a change.
    return done(changeRecord(path, byIndex(profileIndex), Missing::LeaveFile, [&](TiXmlElement& profile) {
        return addCustomLight(profile, customIndex, name, isUsing, usingFlagIndex) ? Outcome::Changed : Outcome::Absent;
    }));
}

// Runs change on the custom light and writes the file when it was found;
// returns whether the file was written.
template <class Change>
bool changeCustomLight(const char* path, const char* profileIndex, const char* customIndex, Change&& change) {
    return done(changeRecord(path, byIndex(profileIndex), Missing::LeaveFile, [&](TiXmlElement& profile) {
        TiXmlElement* customLight = findCustomLight(profile, customIndex);
        // After `change` has run the pointer may only be tested against null, because
        // `removeCustomLight` deletes the element inside it. Code added below must not dereference
        // it.
        if (customLight != nullptr) change(*customLight);
        return customLight != nullptr ? Outcome::Changed : Outcome::Absent;
    }));
}

void appendCustomLightItem(const char* path, const char* profileIndex, const char* customIndex,
                           const CustomLightItemStu& item) {
    // The result is dropped here, so a missing profile or light goes unnoticed by the caller of
    // this helper.
    changeCustomLight(path, profileIndex, customIndex,
                      [&](TiXmlElement& customLight) { addCustomLightItem(customLight, item); });
}

bool clearCustomLight(const char* path, const char* profileIndex, const char* customIndex) {
    return changeCustomLight(path, profileIndex, customIndex, removeCustomLightItems);
}

bool removeCustomLight(const char* path, const char* profileIndex, const char* customIndex) {
    // This deletes the light together with its colour items, unlike `clearCustomLight`, which
    // keeps the element for refilling.
    return changeCustomLight(path, profileIndex, customIndex,
                             [](TiXmlElement& customLight) { customLight.Parent()->RemoveChild(&customLight); });
}

// Sets the attributes of this custom light only; marking one as in use does
// not unmark another.
bool setCustomLightAttributes(const char* path, const char* profileIndex, const char* customIndex,
                              const Attrs& attributes) {
    // Just the attributes passed in are set. Renaming passes `name` alone and so leaves the usage
    // marks as they were.
    return changeCustomLight(path, profileIndex, customIndex,
                             [&](TiXmlElement& customLight) { setAttributes(customLight, attributes); });
}

bool hasCustomLight(const char* path, const char* profileIndex, const char* customIndex) {
    // False covers both a missing profile and a profile without this light.
    return readRecord(path, byIndex(profileIndex), false,
                      [&](TiXmlElement& profile) { return findCustomLight(profile, customIndex) != nullptr; });
}

// Walks the custom lights' attributes in order, remembering the last index
// seen; the first usingFlagIndex of 0 or 1 ends the walk with it.
int32_t customLightInUse(const char* path, const char* profileIndex) {
    // The -1 here answers for a profile that was not found, the same value the lambda returns when
    // no light qualifies. Callers can't tell the two apart.
    return readRecord(path, byIndex(profileIndex), -1, [](TiXmlElement& profile) {
        // Declared outside both loops, so the value carries over from one attribute to the next.
        // It relies on `index` standing before `usingFlagIndex` in the element, the order in which
        // `addCustomLight` passes them.
        int32_t index = -1;
        for (TiXmlElement* customLight : children(child(&profile, kCustomLight))) {
            for (const TiXmlAttribute* attribute = customLight->FirstAttribute(); attribute != nullptr;
                 attribute = attribute->Next()) {
                int32_t value = parseInt(attribute->Value());
                if (std::string_view(attribute->Name()) == "index") index = value;
                // Example: the first light has index 3 and flag 2, the second index 5 and flag 1.
                // The walk remembers 3, passes over the 2, remembers 5 and returns 5 at the 1.
                if (std::string_view(attribute->Name()) == "usingFlagIndex" && (value == 0 || value == 1)) {
                    return index;
                }
            }
        }
        // Reached when no light has a flag of 0 or 1. The remembered index is discarded then, as
        // it belongs to a light that is not in use.
        return -1;
    });
}

void listCustomLights(const char* path, const char* profileIndex, std::list<CustomLightNodeStu>& nodes) {
    // The result is ignored, so a missing profile looks to the caller like one without lights:
    // nothing is added to `nodes` in either case.
    readRecord(path, byIndex(profileIndex), false, [&](TiXmlElement& profile) {
        appendRecords<CustomLightNodeStu>(child(&profile, kCustomLight), customLightFields, nodes);
        return true;
    });
}

// The colour items of the profile's first custom light that matches.
void listCustomLightItems(const char* path, const char* profileIndex, const Match& customLight,
                          std::list<CustomLightItemStu>& items) {
    readRecord(path, byIndex(profileIndex), false, [&](TiXmlElement& profile) {
        // The caller's `Match` decides which attribute selects the light, which lets the two
        // exports for index and slot share this function.
        appendRecords<CustomLightItemStu>(findChild(child(&profile, kCustomLight), customLight), customItemFields,
                                          items);
        return true;
    });
}

// A custom-light file: the root's children are the custom lights themselves.
void listFileCustomLightItems(const char* path, const char* key, std::list<CustomLightItemStu>& items) {
    // One level less than in a profile file: the lookup by `index` already yields the light, so
    // its items are read directly from it.
    readRecord(path, byIndex(key), false, [&](TiXmlElement& customLight) {
        appendRecords<CustomLightItemStu>(&customLight, customItemFields, items);
        return true;
    });
}

}  // namespace
}  // namespace velmor::store::profile

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::store::Match;
namespace profile = velmor::store::profile;

extern "C" {

VELMOR_API bool CVelmorXML_AddProFileCustomLightNode(const char* path, const char* profileIndex,
                                                     const char* customIndex, const char* name, const char* isUsing,
                                                     int32_t usingFlagIndex) {
    return exportCall(storeEnabled, false, [&] {
        return profile::appendCustomLight(path, profileIndex, customIndex, name, isUsing, usingFlagIndex);
    });
}

VELMOR_API void CVelmorXML_AddProFileCustomLightDataInfo(const char* path, const char* profileIndex,
                                                         const char* customIndex, CustomLightItemStu item) {
    exportCall(storeEnabled, [&] { profile::appendCustomLightItem(path, profileIndex, customIndex, item); });
}

VELMOR_API bool CVelmorXML_ClearProFileCustomLightNode(const char* path, const char* profileIndex,
                                                       const char* customIndex) {
    return exportCall(storeEnabled, false, [&] { return profile::clearCustomLight(path, profileIndex, customIndex); });
}

VELMOR_API bool CVelmorXML_DeleteProFileCustomLightNode(const char* path, const char* profileIndex,
                                                        const char* customIndex) {
    return exportCall(storeEnabled, false, [&] { return profile::removeCustomLight(path, profileIndex, customIndex); });
}

VELMOR_API bool CVelmorXML_ModifyProFileCustomLightNodeName(const char* path, const char* profileIndex,
                                                            const char* customIndex, const char* name) {
    return exportCall(storeEnabled, false, [&] {
        return profile::setCustomLightAttributes(path, profileIndex, customIndex, {{"name", name}});
    });
}

VELMOR_API bool CVelmorXML_ModifyProFileCustomLightNodeUsingStatus(const char* path, const char* profileIndex,
                                                                   const char* customIndex, const char* isUsing,
                                                                   int32_t usingFlagIndex) {
    return exportCall(storeEnabled, false, [&] {
        // Both marks are set in one change and so reach the file together. `customLightInUse`
        // looks at `usingFlagIndex` alone, so the `isUsing` text has no effect on its answer.
        return profile::setCustomLightAttributes(path, profileIndex, customIndex,
                                                 {{"isUsing", isUsing}, {"usingFlagIndex", usingFlagIndex}});
    });
}

VELMOR_API bool CVelmorXML_IsExistenceSelectCustomLightNode(const char* path, const char* profileIndex,
                                                            const char* customIndex) {
    return exportCall(storeEnabled, false, [&] { return profile::hasCustomLight(path, profileIndex, customIndex); });
}

VELMOR_API int32_t CVelmorXML_FindCustomIndex(const char* path, const char* profileIndex) {
    // The same -1 is given to `exportCall` as the helper uses for no light in use, so an index
    // from this export has to be compared with -1 before use.
    return exportCall(storeEnabled, -1, [&] { return profile::customLightInUse(path, profileIndex); });
}

VELMOR_API void CVelmorXML_SelectProFileCustomLightAllNodes(const char* path, const char* profileIndex,
                                                            std::list<CustomLightNodeStu>& nodes) {
    exportCall(storeEnabled, [&] { profile::listCustomLights(path, profileIndex, nodes); });
}

VELMOR_API void CVelmorXML_ProFileCustomLightInfoSelectAll(const char* path, const char* profileIndex,
                                                           const char* customIndex,
                                                           std::list<CustomLightItemStu>& items) {
    exportCall(storeEnabled, [&] {
        profile::listCustomLightItems(path, profileIndex, Match::attribute("index", customIndex), items);
    });
}

VELMOR_API void CVelmorXML_ProFileCustomLightInfoSelectAll_Using(const char* path, const char* profileIndex,
                                                                 const char* slot,
                                                                 std::list<CustomLightItemStu>& items) {
    exportCall(storeEnabled, [&] {
        // The slot is matched as attribute text, while `customLightInUse` parses the flag as a
        // number and accepts 0 and 1 only. Here another slot, such as "2", can be asked for too.
        profile::listCustomLightItems(path, profileIndex, Match::attribute("usingFlagIndex", slot), items);
    });
}

VELMOR_API void CVelmorXML_XmlCustomLightInfoSelectAll(const char* path, const char* key,
                                                       std::list<CustomLightItemStu>& items) {
    // `path` must name a custom-light file and `key` the index of a light in it. A profile file
    // has another layout, with profiles under its root.
    exportCall(storeEnabled, [&] { profile::listFileCustomLightItems(path, key, items); });
}

}  // extern "C"
