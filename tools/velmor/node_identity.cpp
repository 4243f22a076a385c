/*
 * Reads from sysfs which USB device and interface a hidraw node belongs to, without opening the
 * node. readNodeIdentity finds the node's entry by its file name, may compare device numbers, then
 * takes the ids from the HID device's uevent and the interface number from the folder above it.
 * Each step that fails ends in a Failure with kNoKeyboard, so a returned identity is complete.
 */
#include "node_identity.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "tool.h"

namespace velmor::tool {

namespace {

namespace fs = std::filesystem;

constexpr int kUsbBus = 0x0003;

fs::path sysfsRoot() {
    const char* root = std::getenv(kSysfsRootVariable);
    return root != nullptr && *root != '\0' ? root : "/sys";
}

// Gives an empty string when the file cannot be read; both callers treat that as a mismatch.
std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// HID_ID=BBBB:VVVVVVVV:PPPPPPPP in the HID device's uevent.
bool readHidId(const fs::path& device, int& bus, NodeIdentity& identity) {
    std::ifstream in(device / "uevent");
    static const std::regex hidId("HID_ID=([0-9A-Fa-f]{1,8}):([0-9A-Fa-f]{1,8}):([0-9A-Fa-f]{1,8})");
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        // The whole line must match. "HID_ID=0003:00001234:0000ABCD" gives bus 3, vid 0x1234 and
        // pid 0xABCD.
        if (!std::regex_match(line, match, hidId)) continue;
        bus = static_cast<int>(std::stoul(match[1], nullptr, 16));
        identity.vid = static_cast<int>(std::stoul(match[2], nullptr, 16) & 0xFFFF);
        identity.pid = static_cast<int>(std::stoul(match[3], nullptr, 16) & 0xFFFF);
        return true;
    }
    return false;
}

// A matching name alone proves little, so the "major:minor" text in sysfs must equal the numbers
// of the character device at that path.
void checkCharacterDevice(const std::string& node, const fs::path& entry) {
    unsigned major = 0, minor = 0;
    struct stat info{};
    bool same = std::sscanf(firstLine(entry / "dev").c_str(), "%u:%u", &major, &minor) == 2 &&
                stat(node.c_str(), &info) == 0 && S_ISCHR(info.st_mode) && ::major(info.st_rdev) == major &&
                ::minor(info.st_rdev) == minor;
    if (!same) {
        throw Failure(kNoKeyboard, fmt::format("{} is not the device node of {}", node, entry.filename().string()));
    }
}

}  // namespace

bool sysfsRootOverridden() { return std::getenv(kSysfsRootVariable) != nullptr; }

NodeIdentity readNodeIdentity(const std::string& node, bool checkDeviceNumber) {
    const std::string name = fs::path(node).filename().string();
    const fs::path entry = sysfsRoot() / "class" / "hidraw" / name;
    std::error_code error;
    if (name.rfind("hidraw", 0) != 0 || !fs::exists(entry / "device", error)) {
        throw Failure(kNoKeyboard, fmt::format("{} is not a hidraw device node (velmor list shows the keyboards)", node));
    }
    if (checkDeviceNumber) checkCharacterDevice(node, entry);
    NodeIdentity identity;
    int bus = -1;
    // Resolves the symbolic link, because parent_path below works on the text of the path and must
    // see the real device folder.
    const fs::path device = fs::canonical(entry / "device", error);
    if (error || !readHidId(device, bus, identity)) {
        throw Failure(kNoKeyboard, fmt::format("sysfs does not say which device {} belongs to", node));
    }
    if (bus != kUsbBus) throw Failure(kNoKeyboard, fmt::format("{} is not a USB device", node));
    // The HID device sits in the folder of its USB interface.
    char* end = nullptr;
    const std::string number = firstLine(device.parent_path() / "bInterfaceNumber");
    long interfaceNumber = std::strtol(number.c_str(), &end, 16);
    // The number is hexadecimal and must fill the line. The empty test is needed because strtol
    // leaves end at the terminator for empty text too.
    if (number.empty() || *end != '\0') {
        throw Failure(kNoKeyboard, fmt::format("sysfs does not give the USB interface number of {}", node));
    }
    identity.interfaceNumber = static_cast<int>(interfaceNumber);
    return identity;
}

}  // namespace velmor::tool
