// Export shells of device access: test the device flag, then hand over.
#include "device/firmware_upgrade.h"
#include "device/hid_access.h"
#include "device/info_query.h"
#include "device/timer.h"
#include "frame/frame.h"
#include "frame/status.h"
#include "platform/timer.h"

using velmor::frame::deviceEnabled;
using velmor::frame::exportCall;
using velmor::frame::failedOn;
namespace device = velmor::device;

namespace {

// The first timer family's one timer.
HighPrecisionTimer* libraryTimer = nullptr;
// Holds kNoSocket until Init and again after Stop, so a wait outside that span is handed kNoSocket
// and not an old handle.
PlatformSocket librarySocket = velmor::platform::kNoSocket;

// A timer without its object or socket cannot tick.
HighPrecisionTimerHandles checkedTimer(HighPrecisionTimerHandles handles) {
    if (handles.timer == nullptr || handles.socket == velmor::platform::kNoSocket) {
        velmor::frame::noteFailure(VELMOR_STATUS_FAILED);
    }
    return handles;
}

}  // namespace

VELMOR_API void CVelmorHid_highPrecisionTimerInit() {
    exportCall(deviceEnabled, [] {
        // The timer it replaces would otherwise tick on with nothing to stop it.
        device::stopTimer(libraryTimer, librarySocket);
        libraryTimer = nullptr;
        librarySocket = velmor::platform::kNoSocket;
        HighPrecisionTimerHandles handles = checkedTimer(device::createTimer());
        libraryTimer = handles.timer;
        librarySocket = handles.socket;
    });
}

VELMOR_API void CVelmorHid_highPrecisionTimerRuning(uint32_t microseconds) {
    exportCall(deviceEnabled, [&] { device::runTimerWait(microseconds, librarySocket); });
}

VELMOR_API void CVelmorHid_highPrecisionTimerStart() {
    exportCall(deviceEnabled, [] { device::startTimer(libraryTimer); });
}

VELMOR_API void CVelmorHid_highPrecisionTimerStop() {
    exportCall(deviceEnabled, [] {
        device::stopTimer(libraryTimer, librarySocket);
        librarySocket = velmor::platform::kNoSocket;
    });
}

extern "C" {

VELMOR_API void CVelmorHid_GetHidInfoList(std::list<std::string>& paths) {
    exportCall(deviceEnabled, [&] { device::listSupportedInterfaces(paths); });
}

VELMOR_API hid_device* CVelmorHid_OpenPath(const char* path) {
    return exportCall(deviceEnabled, static_cast<hid_device*>(nullptr),
                      [&] { return failedOn<hid_device*>(nullptr, device::openInterface(path)); });
}

VELMOR_API int32_t CVelmorHid_SetNonblocking(hid_device* dev, int32_t nonblock) {
    return exportCall(deviceEnabled, -1, [&] { return failedOn(-1, device::setNonblocking(dev, nonblock)); });
}

VELMOR_API int32_t CVelmorHid_Close(hid_device* dev) {
    return exportCall(deviceEnabled, -1, [&] { return device::closeInterface(dev); });
}

VELMOR_API int32_t CVelmorHid_HidReadBuff(hid_device* dev, unsigned char* buffer) {
    return exportCall(deviceEnabled, -1, [&] { return failedOn(-1, device::readReport(dev, buffer)); });
}

VELMOR_API int32_t CVelmorHid_HidWriteBuff(hid_device* dev, const unsigned char* report, const char* path) {
    return exportCall(deviceEnabled, -1, [&] { return failedOn(-1, device::writeReport(dev, report, path)); });
}

VELMOR_API bool CVelmorHid_GetHidAndFirmwareInfoStu(const char* path, HidDeviceInfoStu* device,
                                                    FirmwareInfoStu* firmware) {
    return exportCall(deviceEnabled, false,
                      [&] { return failedOn(false, velmor::device::queryDeviceAndFirmware(path, device, firmware)); });
}

VELMOR_API int32_t CVelmorHid_FirmwareUpgrade(PlatformFileHandle deviceHandle, const char* imagePath,
                                              int32_t imageSize, bool firstPacketMark, int32_t finishMode,
                                              FirmwareProgressCallback progress) {
    return exportCall(deviceEnabled, int32_t{VELMOR_UPGRADE_NOT_SENT}, [&] {
        int32_t result =
            device::upgradeFirmware(deviceHandle, imagePath, imageSize, firstPacketMark, finishMode, progress);
        if (result != VELMOR_UPGRADE_DONE) velmor::frame::noteFailure(VELMOR_STATUS_FAILED);
        return result;
    });
}

VELMOR_API void CVelmorHid_highPrecisionTimerInit(HighPrecisionTimerHandles* out) {
    exportCall(deviceEnabled, [&] {
        if (velmor::frame::validArguments(out != nullptr)) *out = checkedTimer(device::createTimer());
    });
}

VELMOR_API void CVelmorHid_highPrecisionTimerRuning(uint32_t microseconds, HighPrecisionTimerHandles handles) {
    exportCall(deviceEnabled, [&] { device::runTimerWait(microseconds, handles.socket); });
}

VELMOR_API void CVelmorHid_highPrecisionTimerStart(HighPrecisionTimerHandles handles) {
    exportCall(deviceEnabled, [&] { device::startTimer(handles.timer); });
}

VELMOR_API void CVelmorHid_highPrecisionTimerStop(HighPrecisionTimerHandles handles) {
    exportCall(deviceEnabled, [&] { device::stopTimer(handles.timer, handles.socket); });
}

}  // extern "C"
