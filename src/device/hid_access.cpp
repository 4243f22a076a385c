#include "device/hid_access.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "device/device_state.h"
#include "device/gamepad_ids.h"
#include "device/hex.h"
#include "device/report.h"
#include "frame/fixed_text.h"
#include "frame/status.h"
#include "platform/hid_paths.h"

namespace velmor::device {

namespace {

bool isGamepadMode(uint16_t productId) {
    return std::find(std::begin(kGamepadModeProductIds), std::end(kGamepadModeProductIds), productId) !=
           std::end(kGamepadModeProductIds);
}

const SupportInfoStu* supportRow(const hid_device_info& entry) {
    for (const SupportInfoStu& row : supportList) {
        // The table holds the ids as hexadecimal text, so "2A61" matches product id 0x2A61. The
        // first matching row wins. The returned pointer refers into supportList and is valid only
        // until the list is rebuilt.
        if (hexTextToUint32(row.Vid) == entry.vendor_id && hexTextToUint32(row.Pid) == entry.product_id) {
            return &row;
        }
    }
    return nullptr;
}

// The command interface is interface 2, or 3 on the gamepad modes.
bool isCommandInterface(const hid_device_info& entry, const std::string& path) {
    const char* token = isGamepadMode(entry.product_id) ? "mi_03" : "mi_02";
    // The search is case-sensitive, so a path with "MI_02" would not match.
    return path.find(token) != std::string::npos;
}

// UTF-16 text from the HID stack keeps the low 8 bits of each code unit.
// A wide character beyond 16 bits is a whole code point, two units in UTF-16.
template <size_t N>
void copyNarrowed(char (&field)[N], const wchar_t* text) {
    std::string narrow;
    for (const wchar_t* c = text; c != nullptr && *c != L'\0'; ++c) {
        uint32_t unit = static_cast<uint32_t>(*c);
        if (unit > 0xFFFF) {
            // Splits the code point into a surrogate pair and keeps the low byte of each unit.
            // U+1F601 gives offset 0xF601, units 0xD83D and 0xDE01, and so the bytes 0x3D and
            // 0x01.
            uint32_t offset = unit - 0x10000;
            narrow += static_cast<char>((0xD800 | offset >> 10) & 0xFF);
            unit = 0xDC00 | (offset & 0x3FF);
        }
        narrow += static_cast<char>(unit & 0xFF);
    }
    frame::copyText(field, narrow.c_str());
}

HidDeviceInfoStu deviceRecord(const hid_device_info& entry, const std::string& path, const SupportInfoStu& row) {
    HidDeviceInfoStu record{};
    record.vid = entry.vendor_id;
    record.pid = entry.product_id;
    frame::copyText(record.path, path.c_str());
    copyNarrowed(record.manufacturer, entry.manufacturer_string);
    copyNarrowed(record.product, entry.product_string);
    // These two names are fixed placeholders; queryDeviceAndFirmware replaces them in its own copy
    // with what the device reports.
    frame::copyText(record.hidName, "Hid Name");
    frame::copyText(record.nucName, "NUC");
    record.type = row.type;
    return record;
}

}  // namespace

void listSupportedInterfaces(std::list<std::string>& paths) {
    std::unique_ptr<hid_device_info, decltype(&hid_free_enumeration)> entries(hid_enumerate(0, 0),
                                                                              &hid_free_enumeration);
    if (!entries) return;
    std::vector<std::string> entryPaths = platform::interfacePaths(entries.get());
    std::list<std::string> found;  // joins paths at the end, so that running out of memory leaves it as it was
    size_t index = 0;
    for (const hid_device_info* entry = entries.get(); entry != nullptr; entry = entry->next, ++index) {
        const std::string& path = entryPaths[index];
        const SupportInfoStu* row = supportRow(*entry);
        if (row == nullptr || !isCommandInterface(*entry, path)) continue;
        found.push_back(path);
        deviceMap.emplace(path, deviceRecord(*entry, path, *row));  // the first record of a path stays
    }
    paths.splice(paths.end(), found);
}

hid_device* openInterface(const char* path) {
    if (!frame::validArguments(path != nullptr)) return nullptr;
    return hid_open_path(platform::openablePath(path).c_str());
}

int32_t setNonblocking(hid_device* dev, int32_t nonblock) {
    if (!frame::validArguments(dev != nullptr)) return -1;
    hid_set_nonblocking(dev, nonblock);
    return 0;
}

int32_t closeInterface(hid_device* dev) {
    if (dev != nullptr) hid_close(dev);
    hid_exit();
    return 0;
}

int32_t readReport(hid_device* dev, unsigned char* buffer) {
    if (!frame::validArguments(dev != nullptr && buffer != nullptr)) return -1;
    return hid_read(dev, buffer, kReportSize);
}

int32_t writeReport(hid_device* dev, const unsigned char* report, const char* path) {
    if (!frame::validArguments(dev != nullptr && report != nullptr && path != nullptr)) return -1;
    std::optional<Report> outgoing = outgoingReport(report, path);
    if (!frame::validArguments(outgoing.has_value())) return -1;
    return hid_write(dev, outgoing->data(), outgoing->size());
}

}  // namespace velmor::device
