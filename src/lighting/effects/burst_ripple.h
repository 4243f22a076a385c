// Type 16: a press lights the key, then its hexagonal neighbourhood in two
// rings that follow the rows' stagger.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"

namespace velmor::lighting::burstRipple {

void setUp();
void frameStep();
void press(int32_t row, int32_t column);

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, press, true};

}  // namespace velmor::lighting::burstRipple
