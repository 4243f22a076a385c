// C forms of the profile store: the profile list, key bindings and custom
// lights.
#include <string>
#include <utility>
#include <vector>

#include "c_interface/c_form.h"
#include "frame/frame.h"

using velmor::frame::storeEnabled;
namespace c = velmor::c_interface;

namespace {
using IndexNames = std::vector<std::pair<std::string, std::string>>;
using CustomLightItems = std::list<CustomLightItemStu>;
}  // namespace

extern "C" {

VELMOR_API int32_t velmor_SelectProFileAllNodes(const char* path, VelmorIndexName* profiles, int32_t capacity,
                                                int32_t* total) {
    // The profile store takes its list by reference, where the macro store takes a pointer, so all
    // is passed without an address here. The lambda returns nothing, and c::fill accepts that as
    // well as a returned result.
    return c::fill<IndexNames>(
        storeEnabled, profiles, capacity, total, [&](auto& all) { CVelmorXML_SelectProFileAllNodes(path, all); },
        c::toIndexName);
}

// The store gives plain strings, while the caller's array holds structs with a fixed character
// field. The converter bridges the two, so no std::string crosses the C boundary.
VELMOR_API int32_t velmor_ProFileKeyInfoSelectAll(const char* path, const char* key, VelmorKeyCodeText* keyCodes,
                                                  int32_t capacity, int32_t* total) {
    return c::fill<std::list<std::string>>(
        storeEnabled, keyCodes, capacity, total, [&](auto& all) { CVelmorXML_ProFileKeyInfoSelectAll(path, key, all); },
        [](const std::string& keyCode, VelmorKeyCodeText& item) {
            velmor::frame::copyText(item.keyCode, keyCode.c_str());
            // The conversion has no failure case of its own, so it accepts every string.
            return true;
        });
}

VELMOR_API int32_t velmor_AddProFileBindMacroItem(const char* path, const char* key, const KeyOrMouseEventStu* events,
                                                  int32_t count, const char* macroIndex, const char* macroName) {
    // Only the events array is tested here; path, key, macroIndex and macroName go to the store as
    // they came.
    return c::run(storeEnabled, c::validInput(events, count), nullptr, [&] {
        CVelmorXML_AddProFileBindMacroItem(path, key, c::listOf(events, count), macroIndex, macroName);
        // This status says that the store call was made and returned. Unlike
        // velmor_AddKeyOrMouseEventItem, no written or not written result is taken from the store.
        return VELMOR_STATUS_OK;
    });
}

VELMOR_API int32_t velmor_ProFileMacroWithKeyInfoSelectAll(const char* path, const char* key, const char* macroKey,
                                                           KeyOrMouseEventStu* events, int32_t capacity,
                                                           int32_t* total) {
    // The store call has a fourth argument that this form fixes to nullptr, so C callers cannot
    // supply it. The macro is picked by key and macroKey together.
    return c::fill<std::list<KeyOrMouseEventStu>>(storeEnabled, events, capacity, total, [&](auto& all) {
        CVelmorXML_ProFileMacroWithKeyInfoSelectAll(path, key, macroKey, nullptr, all);
    });
}

VELMOR_API int32_t velmor_SelectProFileCustomLightAllNodes(const char* path, const char* profileIndex,
                                                           CustomLightNodeStu* nodes, int32_t capacity,
                                                           int32_t* total) {
    // Gives the nodes of one profile as CustomLightNodeStu. The light items have a different
    // struct and come from the three forms below, which share the CustomLightItems list type.
    return c::fill<std::list<CustomLightNodeStu>>(storeEnabled, nodes, capacity, total, [&](auto& all) {
        CVelmorXML_SelectProFileCustomLightAllNodes(path, profileIndex, all);
    });
}

VELMOR_API int32_t velmor_ProFileCustomLightInfoSelectAll(const char* path, const char* profileIndex,
                                                          const char* customIndex, CustomLightItemStu* items,
                                                          int32_t capacity, int32_t* total) {
    // Needs two indexes besides the path: the profile and the custom light in it. Both are text
    // and are passed on unparsed.
    return c::fill<CustomLightItems>(storeEnabled, items, capacity, total, [&](auto& all) {
        CVelmorXML_ProFileCustomLightInfoSelectAll(path, profileIndex, customIndex, all);
    });
}

VELMOR_API int32_t velmor_ProFileCustomLightInfoSelectAll_Using(const char* path, const char* profileIndex,
                                                                const char* slot, CustomLightItemStu* items,
                                                                int32_t capacity, int32_t* total) {
    // Returns the same item struct as the form above, but the third argument is a slot and goes to
    // a different store function, so a customIndex must not be passed in its place.
    return c::fill<CustomLightItems>(storeEnabled, items, capacity, total, [&](auto& all) {
        CVelmorXML_ProFileCustomLightInfoSelectAll_Using(path, profileIndex, slot, all);
    });
}

VELMOR_API int32_t velmor_XmlCustomLightInfoSelectAll(const char* path, const char* key, CustomLightItemStu* items,
                                                      int32_t capacity, int32_t* total) {
    // Takes a single key and no profile index, so its items are looked up without naming a
    // profile.
    return c::fill<CustomLightItems>(storeEnabled, items, capacity, total,
                                     [&](auto& all) { CVelmorXML_XmlCustomLightInfoSelectAll(path, key, all); });
}

}  // extern "C"
