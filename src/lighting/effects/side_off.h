// Side type 5: the strip dark.
#pragma once

#include "lighting/side_effect_registry.h"

namespace velmor::lighting::sideOff {

void setUp();
void frameStep();

inline constexpr SideEffectHooks kHooks{setUp, frameStep};

}  // namespace velmor::lighting::sideOff
