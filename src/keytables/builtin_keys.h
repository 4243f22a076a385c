#pragma once

#include <cstdint>

#include "frame/key_tables.h"

namespace velmor::keytables {

struct NamedKey {
    const char* name;  // null for a position without a key
    int32_t code;
};

// The full-size layout, row after row; extraKeys are the keys of
// international layouts that have no position in it.
extern const NamedKey builtInMatrix[frame::kMatrixRows][frame::kMatrixColumns];
extern const NamedKey extraKeys[8];

}  // namespace velmor::keytables
