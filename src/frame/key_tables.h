// The key tables that every family reads: the key names and the key matrix,
// filled by the key table calls (src/keytables/). Process-wide.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "velmorSdk.h"

namespace velmor::frame {

extern std::map<int32_t, std::string> keyNameTable;

constexpr int kMatrixRows = VELMOR_GRID_ROWS;
constexpr int kMatrixColumns = VELMOR_GRID_COLUMNS;
constexpr int kMatrixCells = VELMOR_GRID_CELLS;
extern int32_t keyMatrix[kMatrixCells];  // row after row; 0 = no key

}  // namespace velmor::frame
