/*
 * Ties a hidraw node to the USB interface behind it, using the text files and links of a sysfs
 * tree. readNodeIdentity goes from the node's file name to its class entry, then to the HID device
 * and the USB interface folder above it, and each step that finds nothing usable throws a Failure
 * built by sysfsRefusal. openHidrawNode opens the node and compares the open descriptor with the
 * same class entry. No state is kept between calls: the root is read from the environment each
 * time.
 */
#include "node_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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

const char* sysfsRootOverride() {
    // A variable set to an empty string counts as unset, so /sys is read.
    const char* root = std::getenv(kSysfsRootVariable);
    return root != nullptr && *root != '\0' ? root : nullptr;
}

fs::path sysfsRoot() {
    const char* root = sysfsRootOverride();
    return root != nullptr ? root : "/sys";
}

fs::path sysfsEntry(const std::string& node) { return sysfsRoot() / "class" / "hidraw" / fs::path(node).filename(); }

// A file that is missing or cannot be read gives an empty string, which the callers take as no
// answer.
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
        // The whole line has to match, so the other lines of uevent are passed over.
        if (!std::regex_match(line, match, hidId)) continue;
        bus = static_cast<int>(std::stoul(match[1], nullptr, 16));
        // The ids are written with up to eight hex digits and the low 16 bits are kept:
        // 0003:00001234:0000ABCD gives bus 3, vid 0x1234 and pid 0xABCD.
        identity.vid = static_cast<int>(std::stoul(match[2], nullptr, 16) & 0xFFFF);
        identity.pid = static_cast<int>(std::stoul(match[3], nullptr, 16) & 0xFFFF);
        return true;
    }
    return false;
}

// The device number sysfs gives hidrawN in its "dev" file.
bool sysfsDeviceNumber(const fs::path& entry, unsigned& major, unsigned& minor) {
    return std::sscanf(firstLine(entry / "dev").c_str(), "%u:%u", &major, &minor) == 2;
}

bool isDeviceOf(const struct stat& info, const fs::path& entry) {
    unsigned major = 0, minor = 0;
    // The numbers are filled in first; an unreadable dev file ends the test as false before they
    // are compared.
    return sysfsDeviceNumber(entry, major, minor) && S_ISCHR(info.st_mode) && ::major(info.st_rdev) == major &&
           ::minor(info.st_rdev) == minor;
}

Failure notTheDeviceNode(const std::string& node, const fs::path& entry) {
    return sysfsRefusal(fmt::format("{} is not the device node of {}", node, entry.filename().string()));
}

void checkCharacterDevice(const std::string& node, const fs::path& entry) {
    struct stat info{};
    if (stat(node.c_str(), &info) != 0 || !isDeviceOf(info, entry)) throw notTheDeviceNode(node, entry);
}

}  // namespace

bool sysfsRootOverridden() { return sysfsRootOverride() != nullptr; }

Failure sysfsRefusal(const std::string& message) {
    const char* root = sysfsRootOverride();
    if (root == nullptr) return Failure(kNoKeyboard, message);
    return Failure(kNoKeyboard, fmt::format("{} (sysfs read from {}={}, not /sys)", message, kSysfsRootVariable, root));
}

NodeIdentity readNodeIdentity(const std::string& node, bool checkDeviceNumber) {
    const std::string name = fs::path(node).filename().string();
    const fs::path entry = sysfsEntry(node);
    std::error_code error;
    if (name.rfind("hidraw", 0) != 0 || !fs::exists(entry / "device", error)) {
        throw sysfsRefusal(fmt::format("{} is not a hidraw device node (velmor list shows the keyboards)", node));
    }
    if (checkDeviceNumber) checkCharacterDevice(node, entry);
    NodeIdentity identity;
    int bus = -1;
    // The link is resolved first because parent_path only cuts the text: unresolved, it would lead
    // back to the hidrawN entry instead of the interface folder.
    const fs::path device = fs::canonical(entry / "device", error);
    if (error || !readHidId(device, bus, identity)) {
        throw sysfsRefusal(fmt::format("sysfs does not say which device {} belongs to", node));
    }
    if (bus != kUsbBus) throw sysfsRefusal(fmt::format("{} is not a USB device", node));
    // The HID device sits in the folder of its USB interface.
    char* end = nullptr;
    const std::string number = firstLine(device.parent_path() / "bInterfaceNumber");
    long interfaceNumber = std::strtol(number.c_str(), &end, 16);
    // strtol stops at the terminator for an empty string too, so emptiness is tested separately;
    // "01" gives 1, and trailing characters are refused.
    if (number.empty() || *end != '\0') {
        throw sysfsRefusal(fmt::format("sysfs does not give the USB interface number of {}", node));
    }
    identity.interfaceNumber = static_cast<int>(interfaceNumber);
    return identity;
}

int openHidrawNode(const std::string& node) {
    int handle = open(node.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    // Returns before any other call can change errno, which openUpgradeHandle reads.
    if (handle < 0) return -1;
    // Reports written to anything but the keyboard's node could overwrite it.
    struct stat info{};
    const fs::path entry = sysfsEntry(node);
    // fstat asks about the file already open, so a later change of the name cannot affect the
    // answer.
    if (fstat(handle, &info) != 0 || !isDeviceOf(info, entry)) {
        // Nothing else owns the descriptor, so it is closed before the throw.
        close(handle);
        throw notTheDeviceNode(node, entry);
    }
    return handle;
}

}  // namespace velmor::tool
