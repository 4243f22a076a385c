// Firmware upgrade with a progress display.
#pragma once

#include <string>

namespace velmor::tool {

struct UpgradeRequest {
    std::string node;   // the device node, or a listed path (its "#…" part is ignored)
    std::string image;
    bool firstPacketMark = false;
    int finishMode = 0;
};

// Refuses an unusable image before anything is sent; a result other than 0
// is a Failure naming the result in words.
void upgradeFirmware(const UpgradeRequest& request);

}  // namespace velmor::tool
