// How the store's exports name the record they work on.
#pragma once

#include <cstdint>

#include "store/lookup.h"

namespace velmor::store {

// By any of its values: normally its index, a macro's also its name.
inline Match byKey(const char* key) { return Match::anyValue(key); }
// By the text of its `index` alone, byte for byte.
inline Match byIndex(const char* index) { return Match::attribute("index", index); }
// By the number in its `index`.
inline Match byIndexNumber(int32_t index) { return Match::number("index", index); }

}  // namespace velmor::store
