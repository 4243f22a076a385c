// Type 14: ring ripples that play by themselves, one at a time in slot 19,
// at positions and in colours from sequences fixed by a constant seed. Each
// start raises the auto-ripple flag and records the ripple for the reader.
#pragma once

#include "lighting/effect_registry.h"
#include "velmorSdk.h"

namespace velmor::lighting::autoRipple {

void setUp();
void frameStep();

// The ripple started last; clears the auto-ripple flag.
AutoRippleConfig takeConfig();

// Presses start nothing: the automatic ripples play by themselves.
inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, nullptr, false};

}  // namespace velmor::lighting::autoRipple
