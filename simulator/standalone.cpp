// What the simulator offers a program that did not link it: preloaded into a
// process (LD_PRELOAD) ahead of hidapi, or on Windows the hidapi.dll beside
// the program, it plugs its demonstration keyboards before main when asked to
// by the environment; it also hands out firmware-upgrade handles of its nodes
// by name.
#include <cstdlib>
#include <memory>
#include <mutex>

#include "simulator/simhid.h"

namespace simhid {

std::vector<DeviceDescription> demoKeyboards() {
    DeviceDescription arcus;
    arcus.vendorId = 0x7E57;
    arcus.productId = 0x1087;
    arcus.product = L"Arcus 87";
    arcus.interfaces = {{0, 1}, {2, 1}};
    arcus.firmware.identityText = "VM,AR,87,01,VMAR87,V102";

    DeviceDescription tern = arcus;
    tern.vendorId = 0x7E58;
    tern.productId = 0x4104;
    tern.product = L"Tern 104";
    tern.firmware.identityText = "VM,TN,104,01,VMTN104,V100";
    tern.firmware.buildTime = "Jun 21 2025,09:15:00";
    return {arcus, tern};
}

std::vector<DeviceDescription> faultyKeyboards() {
    DeviceDescription silent = demoKeyboards().front();
    silent.productId = 0x1098;
    silent.product = L"Arcus 98";
    silent.firmware.answersIdentity = false;

    DeviceDescription refusing = demoKeyboards().front();
    refusing.productId = 0x1084;
    refusing.product = L"Arcus 84";
    refusing.firmware.packetStatus = {{2, 2}};
    return {silent, refusing};
}

namespace {

__attribute__((constructor)) void plugDemoKeyboards() {
    const char* wanted = std::getenv(kDemoKeyboardsVariable);
    if (wanted == nullptr) return;
    for (const DeviceDescription& keyboard : demoKeyboards()) addDevice(keyboard);
    if (std::string(wanted) != kWithFaultyKeyboards) return;
    for (const DeviceDescription& keyboard : faultyKeyboards()) addDevice(keyboard);
}

}  // namespace

}  // namespace simhid

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace simhid {
namespace {

// Upgrade ends live until the program exits, when each ends its connection.
struct UpgradeEnds {
    std::mutex mutex;
    std::vector<std::unique_ptr<UpgradeDevice>> devices;
};

UpgradeEnds& upgradeEnds() {
    static UpgradeEnds ends;
    return ends;
}

}  // namespace

}  // namespace simhid

namespace {

#ifdef _WIN32
const simhid::ChannelHandle kNoHandle = INVALID_HANDLE_VALUE;

simhid::ChannelHandle duplicate(simhid::ChannelHandle handle) {
    HANDLE copy = INVALID_HANDLE_VALUE;
    HANDLE self = GetCurrentProcess();
    return DuplicateHandle(self, handle, self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS) ? copy : kNoHandle;
}
#else
const simhid::ChannelHandle kNoHandle = -1;

simhid::ChannelHandle duplicate(simhid::ChannelHandle handle) { return dup(handle); }
#endif

}  // namespace

extern "C" simhid::ChannelHandle simhid_upgradeHandle(const char* node) {
    if (node == nullptr) return kNoHandle;
    std::string path = node;
#ifndef _WIN32
    path = path.substr(0, path.find('#'));  // Windows paths name their collection's device as they stand
#endif
    std::optional<simhid::Firmware> firmware = simhid::firmwareOf(path);
    if (!firmware) return kNoHandle;
    simhid::UpgradeEnds& ends = simhid::upgradeEnds();
    std::lock_guard<std::mutex> lock(ends.mutex);
    ends.devices.push_back(std::make_unique<simhid::UpgradeDevice>(*firmware));
    return duplicate(ends.devices.back()->handle());
}
