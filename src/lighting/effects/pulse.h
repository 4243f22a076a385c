// Type 3: single colour, every key breathes, the dark pause counted in cell
// visits so that the keys drift slightly apart; multicolour, the board cycles
// through the hues in step.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"
#include "velmorSdk.h"

namespace velmor::lighting::pulse {

void setUp();
void frameStep();

// The two frame programmes over cells[0 ... count - 1]; the side strip's
// pulse runs them too, sharing the keyboard's pause flag and counter.
void breatheSingleColour(LightCell* cells, int count);
void cycleHues(LightCell* cells, int count);

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, nullptr, false};

}  // namespace velmor::lighting::pulse
