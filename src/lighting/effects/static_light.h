// Type 0: every key in the mode colour at full level; no frame step.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"

namespace velmor::lighting::staticLight {

void setUp();

inline constexpr KeyboardEffectHooks kHooks{setUp, nullptr, nullptr, false};

}  // namespace velmor::lighting::staticLight
