// Type 5: a single light runs along the keyboard's LED chain, leaving a
// fading trail (single colour) or pulsing through the step palette.
#pragma once

#include "lighting/effect_registry.h"

namespace velmor::lighting::ledChase {

void setUp();
void frameStep();

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, nullptr, true};

}  // namespace velmor::lighting::ledChase
