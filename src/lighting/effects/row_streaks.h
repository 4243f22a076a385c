// Type 15: a light runs along each row, the six rows ten ticks apart.
#pragma once

#include "lighting/effect_registry.h"

namespace velmor::lighting::rowStreaks {

void setUp();
void frameStep();

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, nullptr, true};

}  // namespace velmor::lighting::rowStreaks
