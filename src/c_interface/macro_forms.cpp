// C forms of the macro and advanced-key stores and the onboard macro block.
#include <string>
#include <utility>
#include <vector>

#include "c_interface/c_form.h"
#include "frame/frame.h"

using velmor::frame::storeEnabled;
namespace c = velmor::c_interface;

extern "C" {

VELMOR_API int32_t velmor_AddKeyOrMouseEventItem(const char* path, const KeyOrMouseEventStu* events, int32_t count,
                                                 const char* key) {
    // The array test runs before the lambda can, and c::listOf reads the array only inside the
    // lambda. nullptr takes the place of the total because this form reports no count. The store's
    // false becomes VELMOR_STATUS_NOT_WRITTEN, so a caller can tell an unwritten item from a bad
    // argument.
    return c::run(storeEnabled, c::validInput(events, count), nullptr, [&] {
        bool added = CVelmorXML_AddKeyOrMouseEventItem(path, c::listOf(events, count), key);
        return added ? VELMOR_STATUS_OK : VELMOR_STATUS_NOT_WRITTEN;
    });
}

VELMOR_API int32_t velmor_SelectAllKeyOrMouseEvent(const char* path, const char* key, KeyOrMouseEventStu* events,
                                                   int32_t capacity, int32_t* total) {
    // The template argument is the list type that the store function fills through a pointer. The
    // lambda supplies only path and key; the caller's array, capacity and total go to c::fill, so
    // the store never sees them.
    return c::fill<std::list<KeyOrMouseEventStu>>(storeEnabled, events, capacity, total, [&](auto& all) {
        return CVelmorXML_SelectAllKeyOrMouseEvent(path, key, &all);
    });
}

VELMOR_API int32_t velmor_SelectMacroAllNodes(const char* path, VelmorIndexName* macros, int32_t capacity,
                                              int32_t* total) {
    // The store yields pairs of std::string, which a C caller cannot hold, so c::toIndexName is
    // passed to turn each pair into a VelmorIndexName. Forms whose list element is already the
    // caller's struct pass no converter.
    return c::fill<std::vector<std::pair<std::string, std::string>>>(
        storeEnabled, macros, capacity, total, [&](auto& all) { CVelmorXML_SelectMacroAllNodes(path, &all); },
        c::toIndexName);
}

VELMOR_API int32_t velmor_SeniorKey_SelectAllInfoItem(const char* path, SeniorKeyInfoStu* keys, int32_t capacity,
                                                      int32_t* total) {
    return c::fill<std::list<SeniorKeyInfoStu>>(storeEnabled, keys, capacity, total, [&](auto& all) {
        return CVelmorXML_SeniorKey_SelectAllInfoItem(path, &all);
    });
}

VELMOR_API int32_t velmor_OnboardEditMacroWriteDeal(const KeyOrMouseEventStu* events, int32_t count, uint8_t* block,
                                                    int32_t capacity, int32_t* total) {
    // Both arrays are checked up front, and the output test is skipped when the input test fails.
    // This form uses c::run with c::copyOut instead of c::fill because it has an input array as
    // well as an output one.
    return c::run(storeEnabled, c::validInput(events, count) && c::validOutput(block, capacity, total), total, [&] {
        std::list<KeyOrMouseEventStu> input = c::listOf(events, count);
        std::list<int32_t> all;
        // The store call takes both lists by address, so input has to be a named variable and not
        // the temporary that the other forms pass. There is no path: the result depends on the
        // events alone.
        CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock{}, &input, &all);
        // The list holds one int32_t for each output byte. The conversion keeps the low 8 bits, so
        // 0x1FF would be stored as 0xFF and -1 as 255, and it accepts every value.
        return c::copyOut(all, block, capacity, total, [](int32_t value, uint8_t& byte) {
            byte = static_cast<uint8_t>(value);
            return true;
        });
    });
}

VELMOR_API int32_t velmor_AxisTriggerData_AddDataInfoItem(const char* path, const TriggerDataInfoStu* items,
                                                          int32_t count, const char* index) {
    // index is handed on as text and is not parsed here. The status has the same meaning as in
    // velmor_AddKeyOrMouseEventItem.
    return c::run(storeEnabled, c::validInput(items, count), nullptr, [&] {
        bool added = CVelmorXML_AxisTriggerData_AddDataInfoItem(path, c::listOf(items, count), index);
        return added ? VELMOR_STATUS_OK : VELMOR_STATUS_NOT_WRITTEN;
    });
}

VELMOR_API int32_t velmor_AxisTriggerData_SelectAllKeysDataInfo(const char* path, const char* index,
                                                                TriggerDataInfoStu* items, int32_t capacity,
                                                                int32_t* total) {
    return c::fill<std::list<TriggerDataInfoStu>>(storeEnabled, items, capacity, total, [&](auto& all) {
        return CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo(path, index, &all);
    });
}

VELMOR_API int32_t velmor_SnapTap_SelectAllNodes(const char* path, SnapTapStu* pairs, int32_t capacity,
                                                 int32_t* total) {
    return c::fill<std::list<SnapTapStu>>(storeEnabled, pairs, capacity, total,
                                          [&](auto& all) { return CVelmorXML_SnapTap_SelectAllNodes(path, &all); });
}

VELMOR_API int32_t velmor_POS_InsertSelectAllEvents_128Bit(const char* path, int32_t parentIndex,
                                                           PosEventItemStu* items, int32_t capacity, int32_t* total) {
    // The lambda passes on only path, parentIndex and the list to be filled; nothing from items
    // reaches the store call.
    return c::fill<std::list<PosEventItemStu>>(storeEnabled, items, capacity, total, [&](auto& all) {
        return CVelmorXML_POS_InsertSelectAllEvents_128Bit(path, parentIndex, &all);
    });
}

VELMOR_API int32_t velmor_POS_SelectAllEvents_128Bit(const char* path, int32_t fnIndex, PosEventItemStu* items,
                                                     int32_t capacity, int32_t* total) {
    // Takes its index as a number, like the form above, while the trigger forms take theirs as
    // text. No range is checked here, so a negative fnIndex goes to the store as it is.
    return c::fill<std::list<PosEventItemStu>>(storeEnabled, items, capacity, total, [&](auto& all) {
        return CVelmorXML_POS_SelectAllEvents_128Bit(path, fnIndex, &all);
    });
}

}  // extern "C"
