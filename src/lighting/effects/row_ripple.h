// Type 7: a press sends a light outward along the key's row (or, with bit 0
// of the direction set, inward from the row's far edge).
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"

namespace velmor::lighting::rowRipple {

void setUp();
void frameStep();
void press(int32_t row, int32_t column);

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, press, true};

}  // namespace velmor::lighting::rowRipple
