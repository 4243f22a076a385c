// Side type 2: every participating strip LED starts from its model's level or
// colour, so that a wave runs along the strip.
#pragma once

#include "lighting/side_effect_registry.h"

namespace velmor::lighting::sideWave {

void setUp();
void frameStep();

inline constexpr SideEffectHooks kHooks{setUp, frameStep};

}  // namespace velmor::lighting::sideWave
