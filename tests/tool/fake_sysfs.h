// A small sysfs tree for the tool's VELMOR_SYSFS_ROOT: each hidraw node with
// the uevent of its HID device and the USB interface folder around it, laid
// out as the kernel lays them out.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

struct FakeHidraw {
    std::string node;  // hidrawN
    int bus;           // 3 for USB
    int vid;
    int pid;
    int interfaceNumber;  // -1: the folder has none
};

inline void addFakeHidraw(const std::string& root, const FakeHidraw& n) {
    namespace fs = std::filesystem;
    char name[96];
    std::snprintf(name, sizeof name, "%04X:%04X:%04X.%s", n.bus, n.vid, n.pid, n.node.c_str() + 6);
    const fs::path usbInterface = fs::path(root) / "devices/usb1/1-1" / ("1-1:1." + std::to_string(n.interfaceNumber));
    const fs::path hid = usbInterface / name;
    fs::create_directories(hid);
    char id[96];
    std::snprintf(id, sizeof id, "HID_ID=%04X:%08X:%08X", n.bus, n.vid, n.pid);
    std::ofstream(hid / "uevent") << "DRIVER=hid-generic\n" << id << "\nHID_NAME=Test device\n";
    if (n.interfaceNumber >= 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%02x\n", n.interfaceNumber);
        std::ofstream(usbInterface / "bInterfaceNumber") << number;
    }
    const fs::path entry = fs::path(root) / "class/hidraw" / n.node;
    fs::create_directories(entry);
    fs::create_directory_symlink(hid, entry / "device");
    std::ofstream(entry / "dev") << "245:" << n.node.substr(6) << "\n";
}
