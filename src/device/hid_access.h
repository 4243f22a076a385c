// Enumeration, opening and report I/O through hidapi.
#pragma once

#include <hidapi.h>

#include <list>
#include <string>

#include "velmorSdk.h"

namespace velmor::device {

// Appends the path of every attached supported command interface and records
// each new one in the device map.
void listSupportedInterfaces(std::list<std::string>& paths);

hid_device* openInterface(const char* path);
int32_t setNonblocking(hid_device* dev, int32_t nonblock);
// Closes dev (when not null) and ends HID access for the process.
int32_t closeInterface(hid_device* dev);

int32_t readReport(hid_device* dev, unsigned char* buffer);
int32_t writeReport(hid_device* dev, const unsigned char* report, const char* path);

}  // namespace velmor::device
