// The key tables that every family reads: the key names and the key matrix,
// filled by the key table calls (src/keytables/). Process-wide.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace velmor::frame {

extern std::map<int32_t, std::string> keyNameTable;

constexpr int kMatrixRows = 6;
constexpr int kMatrixColumns = 22;
constexpr int kMatrixCells = kMatrixRows * kMatrixColumns;
extern int32_t keyMatrix[kMatrixCells];  // row after row; 0 = no key

}  // namespace velmor::frame
