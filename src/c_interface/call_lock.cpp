// A process-wide lock for the callers of the library. The exports take no
// lock themselves; bindings and threaded applications take this one around
// their calls, so that calls from several threads, workers or bindings in one
// process never interleave. It is a binary semaphore rather than a mutex:
// an asynchronous call may be let go by another thread than the one that
// began it. It leaves the calling thread's status as it is, so that a
// caller can read the status of its call before it unlocks.
#include <condition_variable>
#include <mutex>

#include "velmorSdk.h"

namespace {

std::mutex guard;
std::condition_variable released;
bool locked = false;

}  // namespace

extern "C" {

VELMOR_API void velmor_LockCalls(void) {
    std::unique_lock<std::mutex> hold(guard);
    released.wait(hold, [] { return !locked; });
    locked = true;
}

VELMOR_API void velmor_UnlockCalls(void) {
    {
        std::lock_guard<std::mutex> hold(guard);
        locked = false;
    }
    released.notify_one();
}

}  // extern "C"
