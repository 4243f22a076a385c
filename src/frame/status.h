// The status of each thread's last call into the library, and the guard that
// every export runs its body in, so that no exception leaves the library.
#pragma once

#include <new>

#include "velmorSdk.h"

namespace velmor::frame {

// The calling thread's status: of the call under way, or of its last call.
VelmorStatus lastStatus();
void setStatus(VelmorStatus status);

// Records a failure of the call under way; the first one recorded stays, so
// that a call that fails once and then goes on reports why it failed.
void noteFailure(VelmorStatus failure);

// Whether the arguments are valid; records VELMOR_STATUS_BAD_ARGUMENT when not.
inline bool validArguments(bool valid) {
    if (!valid) noteFailure(VELMOR_STATUS_BAD_ARGUMENT);
    return valid;
}

// Returns value, recording VELMOR_STATUS_FAILED when it is the failure value
// (unless a failure is recorded already).
template <class Value>
Value failedOn(Value failure, Value value) {
    if (value == failure) noteFailure(VELMOR_STATUS_FAILED);
    return value;
}

// Runs body as one export call. A family that is not enabled gives `failed`
// and VELMOR_STATUS_NOT_ENABLED, without running body; otherwise the status is
// OK unless body records a failure. An exception from body gives `failed` and
// VELMOR_STATUS_OUT_OF_MEMORY (std::bad_alloc) or VELMOR_STATUS_FAILED.
template <class Result, class Body>
Result exportCall(bool enabled, Result failed, Body&& body) noexcept {
    if (!enabled) {
        setStatus(VELMOR_STATUS_NOT_ENABLED);
        return failed;
    }
    setStatus(VELMOR_STATUS_OK);
    try {
        return body();
    } catch (const std::bad_alloc&) {
        setStatus(VELMOR_STATUS_OUT_OF_MEMORY);
    } catch (...) {
        setStatus(VELMOR_STATUS_FAILED);
    }
    return failed;
}

// The same for an export that returns nothing.
struct Nothing {};
template <class Body>
void exportCall(bool enabled, Body&& body) noexcept {
    exportCall(enabled, Nothing{}, [&] {
        body();
        return Nothing{};
    });
}

}  // namespace velmor::frame
