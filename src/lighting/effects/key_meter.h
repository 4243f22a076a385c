// Type 12 (and 102, the sensing meter): a bar of lit rows growing from one
// edge of the grid. Quick presses add rows; frames let the top row fade and
// the bar sink one row at a time.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"
#include "velmorSdk.h"

namespace velmor::lighting::keyMeter {

constexpr int32_t kMaxLevel = 6;

void setUp();
void frameStep();
void press(int32_t row, int32_t column);

// Raises the bar as a press does, starting from meter level `level`, and paints
// bar row k with palette[k] in multicolour mode.
void raiseBar(int32_t level, const LightColor (&palette)[kMaxLevel]);

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, press, false};

}  // namespace velmor::lighting::keyMeter
