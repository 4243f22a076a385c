// Process-wide containers. They live in one translation unit so that they are
// constructed in this order at load and destroyed in reverse at unload.
#pragma once

#include <list>
#include <map>
#include <string>

#include "velmorSdk.h"

namespace velmor::state {

extern std::list<SupportInfoStu> supportList;
extern std::map<std::string, HidInfoStu> hidInfoTable;   // keyed by model name
extern std::map<std::string, HidDeviceInfoStu> deviceMap;  // keyed by device path
extern std::list<int32_t> sideLedList;
extern std::map<int32_t, std::string> keyNameTable;

constexpr int kMatrixRows = 6;
constexpr int kMatrixColumns = 22;
constexpr int kMatrixCells = kMatrixRows * kMatrixColumns;
extern int32_t keyMatrix[kMatrixCells];  // row after row; 0 = no key

}  // namespace velmor::state
