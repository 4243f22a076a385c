// Firmware upgrade with a progress display.
#pragma once

#include <string>

namespace velmor::tool {

struct UpgradeRequest {
    std::string node;  // the device node, or a listed path
    std::string image;
    bool firstPacketMark = false;
    int finishMode = 0;
    bool yes = false;     // no question asked
    bool dryRun = false;  // every check, nothing sent
};

// Checks the image and that the node is the command interface of a supported
// keyboard, shows which keyboard it is and asks on a terminal, then sends the
// image. Nothing is sent when a check fails; a result other than 0 is a
// Failure naming the result in words.
void upgradeFirmware(const UpgradeRequest& request);

}  // namespace velmor::tool
