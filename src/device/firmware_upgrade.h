// Sends a firmware image to a keyboard in data reports of device command 0x0C.
#pragma once

#include "velmorSdk.h"

namespace velmor::device {

constexpr int32_t kMaxImageSize = VELMOR_FIRMWARE_IMAGE_MAX_SIZE;

// Results besides 0 (done) and -1 (nothing sent).
enum UpgradeResult : int32_t {
    kDataWriteFailed = VELMOR_UPGRADE_DATA_WRITE_FAILED,
    kAnswerMissing = VELMOR_UPGRADE_ANSWER_MISSING,
    kRefusedStatus1 = VELMOR_UPGRADE_REFUSED_STATUS_1,
    kRefusedStatus2 = VELMOR_UPGRADE_REFUSED_STATUS_2,
    kClosingWriteFailed = VELMOR_UPGRADE_CLOSING_WRITE_FAILED,
};

int32_t upgradeFirmware(PlatformFileHandle deviceHandle, const char* imagePath, int32_t imageSize,
                        bool firstPacketMark, int32_t finishMode, FirmwareProgressCallback progress);

}  // namespace velmor::device
