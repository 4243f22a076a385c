// The side group's frame.
#pragma once

#include "velmorSdk.h"

namespace velmor::lighting {

// One step of the current side effect while the side light is switched on,
// then the callback with the side cells (a null callback is skipped).
void runSideFrame(LightFrameCallback frame);

}  // namespace velmor::lighting
