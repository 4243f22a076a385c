// The profile's `expandLight` section: the desktop colour-collection area
// (`DesktopAreaInfo`) and the hardware-sensing colour bands
// (`HardwareSensingInfo`).
#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/element_template.h"
#include "store/profile/profile_records.h"
#include "store/profile/profile_template.h"
#include "store/record_call.h"
#include "store/record_match.h"
#include "velmorSdk.h"

namespace velmor::store::profile {
namespace {

// Manages two elements inside a profile's `expandLight` section, each holding one struct as
// attributes. The section has to exist before values can be stored, because storing replaces an
// element that is present and creates neither the section nor the element. Storing and reading
// share one helper each, told apart by the element name and the field table that the export passes
// in. Profiles are found with `byKey` throughout.
constexpr char kExpandLight[] = "expandLight";
constexpr char kDesktopArea[] = "DesktopAreaInfo";
constexpr char kHardwareSensing[] = "HardwareSensingInfo";

// True when the section is there already or was added and written.
bool addExpandLight(const char* path, const char* key) {
    // The document is handled directly here, with an explicit save at the end, so that a section
    // already present can return without any write.
    Document document(path);
    TiXmlElement* profile = findChild(document.root(), byKey(key));
    if (profile == nullptr) return done(report(Result::NoRecord));
    // This makes the call repeatable: a second call finds the section, adds no duplicate and keeps
    // the values stored in it.
    if (child(profile, kExpandLight) != nullptr) return true;
    appendTemplate(*profile, expandLightTemplate(), false);
    return done(document.save());
}

bool hasExpandLightElement(const char* path, const char* key, const char* name) {
    // False does not say what is missing: it may be the profile, the section or the element
    // itself.
    return readRecord(path, byKey(key), false,
                      [&](TiXmlElement& profile) { return child(child(&profile, kExpandLight), name) != nullptr; });
}

// Replaces a present element by a new one at the end of `expandLight`; a
// missing one is not added. The file is written whenever `expandLight` was
// found; true when the element was replaced and written. A missing element
// is a missing record.
bool replaceExpandLightElement(const char* path, const char* key, const char* name, const Attrs& attributes) {
    // Kept apart from `result`, which only tells whether the section was found and written. The
    // lambda sets it by reference, so it is valid once `changeRecord` has returned.
    bool replaced = false;
    Result result = changeRecord(path, byKey(key), Missing::LeaveFile, [&](TiXmlElement& profile) {
        TiXmlElement* section = child(&profile, kExpandLight);
        if (TiXmlElement* old = child(section, name)) {
            // The replacement goes to the end of the section, so the order of elements in
            // `expandLight` may change with each store. `old` is not to be used after this call.
            replaceByAppending(*old, attributes);
            replaced = true;
        }
        // The outcome follows the section, not `replaced`. With a section but no such element the
        // file is still written, and the lines below turn that case into a failure.
        return section != nullptr ? Outcome::Changed : Outcome::Absent;
    });
    // Reported only if the change itself went well, so an earlier failure keeps its own result.
    // Without this line a missing element would return false with nothing reported for it.
    if (done(result) && !replaced) report(Result::NoRecord);
    // Both parts are needed: an element replaced in memory whose file could not be written must
    // still give false.
    return replaced && done(result);
}

// `Fields` is a template parameter so that one function serves both structs. The table is passed
// as const, yet reading through it fills the struct it was built from, so that struct must outlive
// the call.
template <class Fields>
bool readExpandLightElement(const char* path, const char* key, const char* name, const Fields& fields) {
    return readRecord(path, byKey(key), false, [&](TiXmlElement& profile) {
        TiXmlElement* element = child(child(&profile, kExpandLight), name);
        // When the element is missing nothing is read, and the caller's struct keeps the values it
        // had.
        if (element != nullptr) readFields(*element, fields);
        return element != nullptr;
    });
}

}  // namespace
}  // namespace velmor::store::profile

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
using velmor::store::attributesOf;
namespace profile = velmor::store::profile;

extern "C" {

VELMOR_API bool CVelmorXML_ExpandLight_CreateDataInfoNode(const char* path, const char* key) {
    // Call this before the two storing exports for a profile that has no `expandLight` yet, since
    // they fail without it.
    return exportCall(storeEnabled, false, [&] { return profile::addExpandLight(path, key); });
}

VELMOR_API bool CVelmorXML_ExpandLight_DesktopAreaColorCollectAbout_IsExistenceNode(const char* path, const char* key) {
    return exportCall(storeEnabled, false,
                      [&] { return profile::hasExpandLightElement(path, key, profile::kDesktopArea); });
}

VELMOR_API bool CVelmorXML_ExpandLight_HardwareSensingAbout_IsExistenceNode(const char* path, const char* key) {
    return exportCall(storeEnabled, false,
                      [&] { return profile::hasExpandLightElement(path, key, profile::kHardwareSensing); });
}

VELMOR_API bool CVelmorXML_ExpandLight_AddProfileDesktopAreaColorCollectDataInfo(const char* path, const char* key,
                                                                                 int32_t AreaInfoPosX,
                                                                                 int32_t AreaInfoPosY,
                                                                                 int32_t AreaInfoSizeW,
                                                                                 int32_t AreaInfoSizeH) {
    return exportCall(storeEnabled, false, [&] {
        // The order of position X, position Y, width and height must match the struct's members.
        // All four have the same type, so the compiler would not notice a swap.
        DesktopAreaInfoStu area{AreaInfoPosX, AreaInfoPosY, AreaInfoSizeW, AreaInfoSizeH};
        return profile::replaceExpandLightElement(path, key, profile::kDesktopArea,
                                                  attributesOf(profile::desktopAreaFields(area)));
    });
}

VELMOR_API bool CVelmorXML_ExpandLight_AddProfileHardwareSensingInfoDataInfo(
    const char* path, const char* key, int32_t ModelTypeNum, int32_t NormalRangeStart, int32_t NormalRangeEnd,
    int32_t NormalColorR, int32_t NormalColorG, int32_t NormalColorB, int32_t OrangeRangeStart, int32_t OrangeRangeEnd,
    int32_t OrangeColorR, int32_t OrangeColorG, int32_t OrangeColorB, int32_t RedRangeStart, int32_t RedRangeEnd,
    int32_t RedColorR, int32_t RedColorG, int32_t RedColorB) {
    return exportCall(storeEnabled, false, [&] {
        // The sixteen values are placed by position: the model type, then three bands of five,
        // each with start, end, red, green and blue, so 1 + 3 * 5 = 16. A value moved or left out
        // would shift those after it into other members.
        HardwareSensingInfoStu sensing{ModelTypeNum, NormalRangeStart, NormalRangeEnd,   NormalColorR,
                                       NormalColorG, NormalColorB,     OrangeRangeStart, OrangeRangeEnd,
                                       OrangeColorR, OrangeColorG,     OrangeColorB,     RedRangeStart,
                                       RedRangeEnd,  RedColorR,        RedColorG,        RedColorB};
        return profile::replaceExpandLightElement(path, key, profile::kHardwareSensing,
                                                  attributesOf(profile::hardwareSensingFields(sensing)));
    });
}

VELMOR_API bool CVelmorXML_ExpandLight_SelectProfileDesktopAreaColorCollectDataInfo(const char* path, const char* key,
                                                                                    DesktopAreaInfoStu* info) {
    return exportCall(storeEnabled, false, [&] {
        // The field table is built from `*info`, so the null test has to be evaluated first. The
        // `&&` guarantees that order.
        return validArguments(info != nullptr) &&
               profile::readExpandLightElement(path, key, profile::kDesktopArea, profile::desktopAreaFields(*info));
    });
}

VELMOR_API bool CVelmorXML_ExpandLight_SelectProfileHardwareSensingInfoDataInfo(const char* path, const char* key,
                                                                                HardwareSensingInfoStu* info) {
    return exportCall(storeEnabled, false, [&] {
        // As with the desktop area, the test guards the dereference in the argument below. On
        // false from a missing element, `info` has not been filled.
        return validArguments(info != nullptr) &&
               profile::readExpandLightElement(path, key, profile::kHardwareSensing,
                                               profile::hardwareSensingFields(*info));
    });
}

}  // extern "C"
