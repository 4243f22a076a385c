// The high-precision timer: a 1-ms periodic tick on a socket, and precise
// waits of a number of microseconds.
#pragma once

#include "velmorSdk.h"

namespace velmor::device {

// A new timer object and its socket. The object lives until the library is
// unloaded: callers may keep pointers to it after Stop.
HighPrecisionTimerHandles createTimer();
void runTimerWait(uint32_t microseconds, PlatformSocket socket);
void startTimer(HighPrecisionTimer* timer);
void stopTimer(HighPrecisionTimer* timer, PlatformSocket socket);

}  // namespace velmor::device
