// Type 9: the cells flash one at a time, every second frame, in a fixed
// scrambled order; in multicolour mode each flash moves a cell one place
// down the ripple palette.
#pragma once

#include "lighting/effect_registry.h"

namespace velmor::lighting::twinkle {

void setUp();
void frameStep();

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, nullptr, false};

}  // namespace velmor::lighting::twinkle
