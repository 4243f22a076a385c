// Between the Windows timer and the library's unload.
#pragma once

namespace velmor::platform {

// Stops every periodic timer still running, waiting for ticks in progress.
void stopRunningTimers();

}  // namespace velmor::platform
