// Type 11: a press lights the key's whole row and column, which then fade.
// Its set-up is reactiveKey's.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"
#include "lighting/effects/reactive_key.h"

namespace velmor::lighting::reactiveCross {

void frameStep();
void press(int32_t row, int32_t column);

inline constexpr KeyboardEffectHooks kHooks{reactiveKey::setUp, frameStep, press, true};

}  // namespace velmor::lighting::reactiveCross
