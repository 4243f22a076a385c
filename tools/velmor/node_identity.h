// Who a hidraw node is, as the kernel says in sysfs: the USB vendor and
// product ids of its device and the number of its USB interface. The sysfs
// root is /sys, or the folder named by VELMOR_SYSFS_ROOT (tests build small
// trees there).
#pragma once

#include <optional>
#include <string>

namespace velmor::tool {

constexpr char kSysfsRootVariable[] = "VELMOR_SYSFS_ROOT";

struct NodeIdentity {
    int vid = 0;
    int pid = 0;
    int interfaceNumber = -1;
};

// True when VELMOR_SYSFS_ROOT names a tree to read instead of /sys.
bool sysfsRootOverridden();

// The identity of /dev/hidrawN (any path whose last part is hidrawN); a node
// that sysfs does not describe as a USB HID interface is a Failure naming why.
// checkDeviceNumber: the node must be the character device sysfs names.
NodeIdentity readNodeIdentity(const std::string& node, bool checkDeviceNumber);

}  // namespace velmor::tool
