// Device access's process-wide state: the two device tables and the devices
// the last enumeration found.
#pragma once

#include <list>
#include <map>
#include <string>

#include "velmorSdk.h"

namespace velmor::device {

extern std::list<SupportInfoStu> supportList;
extern std::map<std::string, HidInfoStu> hidInfoTable;     // keyed by model name
extern std::map<std::string, HidDeviceInfoStu> deviceMap;  // keyed by device path

}  // namespace velmor::device
