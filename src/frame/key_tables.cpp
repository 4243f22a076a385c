/*
 * Storage for the shared key tables, both empty at load.
 */
#include "frame/key_tables.h"

namespace velmor::frame {

std::map<int32_t, std::string> keyNameTable;
int32_t keyMatrix[kMatrixCells];

}  // namespace velmor::frame
