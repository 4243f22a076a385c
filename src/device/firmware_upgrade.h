// Sends a firmware image to a keyboard in data reports of device command 0x0C.
#pragma once

#include "velmorSdk.h"

namespace velmor::device {

constexpr int32_t kMaxImageSize = 0x80000;  // 524,288 bytes

// Results besides 0 (done) and -1 (nothing sent).
enum UpgradeResult : int32_t {
    kDataWriteFailed = 100,
    kAnswerMissing = 101,
    kRefusedStatus1 = 102,
    kRefusedStatus2 = 103,
    kClosingWriteFailed = 104,
};

int32_t upgradeFirmware(PlatformFileHandle deviceHandle, const char* imagePath, int32_t imageSize,
                        bool firstPacketMark, int32_t finishMode, FirmwareProgressCallback progress);

}  // namespace velmor::device
