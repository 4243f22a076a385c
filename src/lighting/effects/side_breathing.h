// Side type 1: the strip fades out and in, colour after colour, with a dark
// pause between two colours; its state is its own.
#pragma once

#include "lighting/side_effect_registry.h"

namespace velmor::lighting::sideBreathing {

void setUp();
void frameStep();

inline constexpr SideEffectHooks kHooks{setUp, frameStep};

}  // namespace velmor::lighting::sideBreathing
