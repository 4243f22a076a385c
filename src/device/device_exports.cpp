// Export shells of device access: test the device flag, then hand over.
#include "device/firmware_upgrade.h"
#include "device/hid_access.h"
#include "device/info_query.h"
#include "device/timer.h"
#include "frame/frame.h"
#include "platform/timer.h"

using velmor::frame::deviceEnabled;

namespace {

// The first timer family's one timer.
HighPrecisionTimer* libraryTimer = nullptr;
PlatformSocket librarySocket = velmor::platform::kNoSocket;

}  // namespace

VELMOR_API void CVelmorHid_highPrecisionTimerInit() {
    if (!deviceEnabled) return;
    // The timer it replaces would otherwise tick on with nothing to stop it.
    velmor::device::stopTimer(libraryTimer, librarySocket);
    HighPrecisionTimerHandles handles = velmor::device::createTimer();
    libraryTimer = handles.timer;
    librarySocket = handles.socket;
}

VELMOR_API void CVelmorHid_highPrecisionTimerRuning(uint32_t microseconds) {
    if (!deviceEnabled) return;
    velmor::device::runTimerWait(microseconds, librarySocket);
}

VELMOR_API void CVelmorHid_highPrecisionTimerStart() {
    if (!deviceEnabled) return;
    velmor::device::startTimer(libraryTimer);
}

VELMOR_API void CVelmorHid_highPrecisionTimerStop() {
    if (!deviceEnabled) return;
    velmor::device::stopTimer(libraryTimer, librarySocket);
    librarySocket = velmor::platform::kNoSocket;
}

extern "C" {

VELMOR_API void CVelmorHid_GetHidInfoList(std::list<std::string>& paths) {
    if (!deviceEnabled) return;
    velmor::device::listSupportedInterfaces(paths);
}

VELMOR_API hid_device* CVelmorHid_OpenPath(const char* path) {
    if (!deviceEnabled) return nullptr;
    return velmor::device::openInterface(path);
}

VELMOR_API int32_t CVelmorHid_SetNonblocking(hid_device* dev, int32_t nonblock) {
    if (!deviceEnabled) return -1;
    return velmor::device::setNonblocking(dev, nonblock);
}

VELMOR_API int32_t CVelmorHid_Close(hid_device* dev) {
    if (!deviceEnabled) return -1;
    return velmor::device::closeInterface(dev);
}

VELMOR_API int32_t CVelmorHid_HidReadBuff(hid_device* dev, unsigned char* buffer) {
    if (!deviceEnabled) return -1;
    return velmor::device::readReport(dev, buffer);
}

VELMOR_API int32_t CVelmorHid_HidWriteBuff(hid_device* dev, const unsigned char* report, const char* path) {
    if (!deviceEnabled) return -1;
    return velmor::device::writeReport(dev, report, path);
}

VELMOR_API bool CVelmorHid_GetHidAndFirmwareInfoStu(const char* path, HidDeviceInfoStu* device,
                                                    FirmwareInfoStu* firmware) {
    if (!deviceEnabled) return false;
    return velmor::device::queryDeviceAndFirmware(path, device, firmware);
}

VELMOR_API int32_t CVelmorHid_FirmwareUpgrade(PlatformFileHandle deviceHandle, const char* imagePath,
                                              int32_t imageSize, bool firstPacketMark, int32_t finishMode,
                                              FirmwareProgressCallback progress) {
    if (!deviceEnabled) return -1;
    return velmor::device::upgradeFirmware(deviceHandle, imagePath, imageSize, firstPacketMark, finishMode, progress);
}

VELMOR_API void CVelmorHid_highPrecisionTimerInit(HighPrecisionTimerHandles* out) {
    if (!deviceEnabled || out == nullptr) return;
    *out = velmor::device::createTimer();
}

VELMOR_API void CVelmorHid_highPrecisionTimerRuning(uint32_t microseconds, HighPrecisionTimerHandles handles) {
    if (!deviceEnabled) return;
    velmor::device::runTimerWait(microseconds, handles.socket);
}

VELMOR_API void CVelmorHid_highPrecisionTimerStart(HighPrecisionTimerHandles handles) {
    if (!deviceEnabled) return;
    velmor::device::startTimer(handles.timer);
}

VELMOR_API void CVelmorHid_highPrecisionTimerStop(HighPrecisionTimerHandles handles) {
    if (!deviceEnabled) return;
    velmor::device::stopTimer(handles.timer, handles.socket);
}

}  // extern "C"
