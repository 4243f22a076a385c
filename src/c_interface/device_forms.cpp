// C forms of the device tables and the device list.
#include <cstring>
#include <map>
#include <string>

#include "c_interface/c_form.h"
#include "frame/frame.h"

using velmor::frame::deviceEnabled;
namespace c = velmor::c_interface;

extern "C" {

VELMOR_API int32_t velmor_GetSupportInfoList(SupportInfoStu* rows, int32_t capacity, int32_t* total) {
    // The lambda returns nothing, so fill takes its void branch and cannot answer
    // VELMOR_STATUS_NOT_FOUND. Rows are copied unchanged.
    return c::fill<std::list<SupportInfoStu>>(deviceEnabled, rows, capacity, total,
                                              [](auto& all) { CVelmorHid_GetSupportInfoList(all); });
}

VELMOR_API int32_t velmor_GetHidInfoStuMapList(VelmorModelInfo* models, int32_t capacity, int32_t* total) {
    // Models come out in ascending order of the map's key, which is copied into each item beside
    // its info.
    return c::fill<std::map<std::string, HidInfoStu>>(
        deviceEnabled, models, capacity, total, [](auto& all) { CVelmorHid_GetHidInfoStuMapList(all); },
        [](const auto& entry, VelmorModelInfo& model) {
            velmor::frame::copyText(model.model, entry.first.c_str());
            model.info = entry.second;
            return true;
        });
}

VELMOR_API int32_t velmor_GetHidInfoList(VelmorPathText* paths, int32_t capacity, int32_t* total) {
    return c::fill<std::list<std::string>>(
        deviceEnabled, paths, capacity, total, [](auto& all) { CVelmorHid_GetHidInfoList(all); },
        [](const std::string& path, VelmorPathText& text) {
            // A path that does not fit with its terminator is left out whole, not cut, since a
            // shortened path would name something else. It is missing from *total too, so the
            // count matches what can be copied.
            if (path.size() >= sizeof text.path) return false;
            std::memcpy(text.path, path.c_str(), path.size() + 1);
            return true;
        });
}

}  // extern "C"
