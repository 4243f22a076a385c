/*
 * Defines the process-wide containers; reordering these definitions changes both their
 * construction and their destruction order.
 */
#include "frame/process_state.h"

namespace velmor::state {

std::list<SupportInfoStu> supportList;
std::map<std::string, HidInfoStu> hidInfoTable;
std::map<std::string, HidDeviceInfoStu> deviceMap;
std::list<int32_t> sideLedList;
std::map<int32_t, std::string> keyNameTable;
int32_t keyMatrix[kMatrixCells];

}  // namespace velmor::state
