// Type 4: like the gradient wave, from the layout's pattern tables.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"

namespace velmor::lighting::patternWave {

void setUp();
void frameStep();

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, nullptr, false};

}  // namespace velmor::lighting::patternWave
