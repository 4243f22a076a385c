// How the platform's HID backend names devices, and the paths the
// application sees for them.
#pragma once

#include <hidapi.h>

#include <string>
#include <vector>

namespace velmor::platform {

// The path the application sees for every entry of an enumeration, in list
// order. It spells the interface number as "mi_NN" and, where an interface
// has several top-level collections, the collection as "colNN".
std::vector<std::string> interfacePaths(const hid_device_info* entries);

// The node hidapi opens for such a path.
std::string openablePath(const char* interfacePath);

}  // namespace velmor::platform
