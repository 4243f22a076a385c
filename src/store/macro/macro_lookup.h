// How the macro file's exports find their macro among the root's children.
#pragma once

#include "store/lookup.h"

namespace velmor::store::macro {

// Every export takes a macro by any of its values (its index or its name)...
inline Match byKey(const char* key) { return Match::anyValue(key); }
// ...except the move of an event, which takes it by `index` alone.
inline Match byIndex(const char* index) { return Match::attribute("index", index); }

}  // namespace velmor::store::macro
