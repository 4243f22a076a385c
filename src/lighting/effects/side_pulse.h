// Side type 4: the side twin of the keyboard's pulse, sharing its pause flag
// and counter.
#pragma once

#include "lighting/side_effect_registry.h"

namespace velmor::lighting::sidePulse {

void setUp();
void frameStep();

inline constexpr SideEffectHooks kHooks{setUp, frameStep};

}  // namespace velmor::lighting::sidePulse
