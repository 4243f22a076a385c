// How the profile exports find their profile among the root's children.
#pragma once

#include "store/lookup.h"
#include "store/record_call.h"

namespace velmor::store::profile {

// Most exports take a profile by any of its values (normally its index)...
inline Match byKey(const char* key) { return Match::anyValue(key); }
// ...the custom-light exports by its `index` alone.
inline Match byIndex(const char* index) { return Match::attribute("index", index); }

// Runs change on the profile found by key and writes the file whenever the
// profile was found.
template <class Change>
void changeProfile(const char* path, const char* key, Change&& change) {
    changeRecord(path, byKey(key), change);
}

}  // namespace velmor::store::profile
