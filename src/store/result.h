// What became of a store call, in the store's own terms.
#pragma once

#include "velmorSdk.h"

namespace velmor::store {

enum class Result {
    Done,        // read, or changed and written
    NoFile,      // the file is missing, unreadable, malformed or beyond the bounds
    NoRecord,    // the file has no such record
    Unchanged,   // there was nothing to change, so nothing was written
    NotWritten,  // a change that did not reach the file
};

inline bool done(Result result) { return result == Result::Done; }

inline bool failed(Result result) { return result != Result::Done && result != Result::Unchanged; }

// The C interface's status of each result.
VelmorStatus statusOf(Result result);

// Records result as the outcome of the export call under way (the first
// failure stays) and returns it.
Result report(Result result);

}  // namespace velmor::store
