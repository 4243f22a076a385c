// Side type 0: the strip in the side mode colour at full level.
#pragma once

#include "lighting/side_effect_registry.h"

namespace velmor::lighting::sideStatic {

void setUp();
void frameStep();

inline constexpr SideEffectHooks kHooks{setUp, frameStep};

}  // namespace velmor::lighting::sideStatic
