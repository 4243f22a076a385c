/*
 * Defines the three device tables, which all start out empty.
 */
#include "device/device_state.h"

namespace velmor::device {

std::list<SupportInfoStu> supportList;
std::map<std::string, HidInfoStu> hidInfoTable;
std::map<std::string, HidDeviceInfoStu> deviceMap;

}  // namespace velmor::device
