// Asks a keyboard for its model, family name and firmware build.
#pragma once

#include <string>

#include "velmorSdk.h"

namespace velmor::device {

// Opens path, asks the device for its information and identity, and fills
// both records; false (records untouched) when the device cannot be opened
// or does not answer the identity request.
bool queryDeviceAndFirmware(const char* path, HidDeviceInfoStu* device, FirmwareInfoStu* firmware);

// The build-time text "Sep 3 2025,10:20:30" as "2025/9/3 10:20:30"; "" when
// the text lacks its month, day, year or time.
std::string formatBuildTime(const std::string& text);

}  // namespace velmor::device
