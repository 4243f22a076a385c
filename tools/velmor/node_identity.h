// Who a hidraw node is, as the kernel says in sysfs: the USB vendor and
// product ids of its device and the number of its USB interface. The sysfs
// root is /sys, or the folder named by VELMOR_SYSFS_ROOT (tests build small
// trees there).
#pragma once

#include <optional>
#include <string>

#include "platform.h"
#include "tool.h"

namespace velmor::tool {

constexpr char kSysfsRootVariable[] = "VELMOR_SYSFS_ROOT";

// True when VELMOR_SYSFS_ROOT names a tree to read instead of /sys.
bool sysfsRootOverridden();

// A refusal that rests on what sysfs says (status 3). It names the tree
// when VELMOR_SYSFS_ROOT is set, so that a refusal caused by the variable is
// not taken for one about the machine's devices.
Failure sysfsRefusal(const std::string& message);

// The identity of /dev/hidrawN (any path whose last part is hidrawN); a node
// that sysfs does not describe as a USB HID interface is a Failure naming why.
// checkDeviceNumber: the node must be the character device sysfs names.
NodeIdentity readNodeIdentity(const std::string& node, bool checkDeviceNumber);

// Opens /dev/hidrawN for reports: the node itself, never through a symbolic
// link (ELOOP), then checks that what was opened is the character device
// that sysfs names for hidrawN, so that a node swapped after the identity
// checks is refused (a Failure). Returns the descriptor, or -1 with errno
// when the open fails.
int openHidrawNode(const std::string& node);

}  // namespace velmor::tool
