#include "device/device_tables.h"

#include <cJSON.h>
#include <hidapi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "device/device_state.h"
#include "frame/fixed_text.h"
#include "frame/frame.h"
#include "frame/status.h"

namespace velmor::embedded {
extern const char supportHidList[];
extern const char hidInfoList[];
}  // namespace velmor::embedded

namespace velmor::device {

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// A row value as text: its JSON text without double quotes, so a string
// gives its characters and a number its digits.
std::string valueText(const cJSON* row, const char* key) {
    const cJSON* value = cJSON_GetObjectItemCaseSensitive(row, key);
    // A missing key gives empty text, so its field ends up empty or 0 and the rest of the row is
    // still used.
    if (value == nullptr) return {};
    // cJSON allocates the printed text with malloc by default, so it is released with free and not
    // with delete.
    std::unique_ptr<char, decltype(&std::free)> printed(cJSON_PrintUnformatted(value), &std::free);
    std::string text;
    // The JSON values "12" and 12 both give 12. Escapes stay as printed: a tab inside a string
    // comes out as a backslash and a t.
    for (const char* c = printed.get(); c != nullptr && *c != '\0'; ++c) {
        if (*c != '"') text += *c;
    }
    return text;
}

// N is deduced from the field, so copyText gets the array with its true size and the same call
// fits fields of any width.
template <size_t N>
void readText(const cJSON* row, const char* key, char (&field)[N]) {
    frame::copyText(field, valueText(row, key).c_str());
}

int32_t readNumber(const cJSON* row, const char* key) {
    // Works for quoted and bare numbers alike. atoi stops at the first character that is no digit,
    // so "12px" gives 12, and text without leading digits gives 0.
    return std::atoi(valueText(row, key).c_str());
}

// Calls addRow for every element of the table's array, in order.
template <typename AddRow>
void forEachRow(const char* json, const char* member, AddRow addRow) {
    // The tree is freed on return, so addRow must copy what it needs and keep no row pointer. Text
    // that does not parse, or a missing member, gives no rows and no error.
    JsonPtr root(cJSON_Parse(json), &cJSON_Delete);
    if (!root) return;
    const cJSON* rows = cJSON_GetObjectItemCaseSensitive(root.get(), member);
    const cJSON* row = nullptr;
    cJSON_ArrayForEach(row, rows) { addRow(row); }
}

// Vid and Pid stay text here; enumeration reads them as hexadecimal when it compares them with an
// attached device.
SupportInfoStu supportRow(const cJSON* row) {
    SupportInfoStu info{};
    readText(row, "hidType", info.hidType);
    readText(row, "addTime", info.addTime);
    readText(row, "Vid", info.Vid);
    readText(row, "Pid", info.Pid);
    info.type = readNumber(row, "type");
    readText(row, "nucName", info.nucName);
    return info;
}

HidInfoStu descriptionRow(const cJSON* row) {
    HidInfoStu info{};
    readText(row, "hidType", info.hidType);
    readText(row, "addTime", info.addTime);
    info.transparentImg = readNumber(row, "transparentImg");
    info.SizeWidth = readNumber(row, "SizeWidth");
    info.SizeHeight = readNumber(row, "SizeHeight");
    info.LanguageNum = readNumber(row, "LanguageNum");
    readText(row, "hidName", info.hidName);
    info.keyNum = readNumber(row, "keyNum");
    readText(row, "productName", info.productName);
    readText(row, "likeName", info.likeName);
    return info;
}

}  // namespace

void loadBuiltInTables() {
    // Both tables are emptied first, so a second CVelmorHid_Init does not double the support list,
    // and emplace is not blocked by rows from the load before.
    hidInfoTable.clear();
    forEachRow(embedded::hidInfoList, "hidInfoList", [](const cJSON* row) {
        HidInfoStu info = descriptionRow(row);
        hidInfoTable.emplace(info.hidName, info);  // the first row of a name stays
    });
    supportList.clear();
    forEachRow(embedded::supportHidList, "supportHidList",
               [](const cJSON* row) { supportList.push_back(supportRow(row)); });
}

}  // namespace velmor::device

using velmor::frame::deviceEnabled;
using velmor::frame::exportCall;

extern "C" {

VELMOR_API int32_t CVelmorHid_Init() {
    return exportCall(true, -1, [] {
        deviceEnabled = true;
        if (velmor::frame::failedOn(-1, hid_init()) != 0) return -1;
        velmor::device::loadBuiltInTables();
        return 0;
    });
}

VELMOR_API void CVelmorHid_GetSupportInfoList(std::list<SupportInfoStu>& out) {
    exportCall(deviceEnabled, [&] {
        // Copied aside first, so that memory running out leaves out as it was.
        std::list<SupportInfoStu> rows = velmor::device::supportList;
        out.swap(rows);
    });
}

VELMOR_API void CVelmorHid_GetHidInfoStuMapList(std::map<std::string, HidInfoStu>& out) {
    exportCall(deviceEnabled, [&] {
        // Merged from a copy: a model out holds already keeps its entry.
        std::map<std::string, HidInfoStu> models = velmor::device::hidInfoTable;
        out.merge(models);
    });
}

VELMOR_API bool CVelmorXML_IsSupportHid() {
    return exportCall(true, false, [] { return false; });
}

}  // extern "C"
