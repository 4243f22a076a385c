// Type 2: every key runs the same ramp (or walks the colour wheel) from a
// start point given by the board layout, so that a wave crosses the board.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"

namespace velmor::lighting::gradientWave {

void setUp();
void frameStep();

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, nullptr, false};

}  // namespace velmor::lighting::gradientWave
