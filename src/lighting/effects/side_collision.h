// Side type 3: two lights start at the ends of a strip segment whose length
// depends on the model, cross in the middle, pause, and run back.
#pragma once

#include "lighting/side_effect_registry.h"
#include "velmorSdk.h"

namespace velmor::lighting::sideCollision {

void setUp();
void frameStep();

// The progress written by the last set-up or frame.
SideCollisionConfig config();

inline constexpr SideEffectHooks kHooks{setUp, frameStep};

}  // namespace velmor::lighting::sideCollision
