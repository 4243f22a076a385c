// Type 1: the whole board fades out and in, colour after colour, with a dark
// pause between two colours.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"

namespace velmor::lighting::breathing {

void setUp();
void frameStep();

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, nullptr, false};

}  // namespace velmor::lighting::breathing
