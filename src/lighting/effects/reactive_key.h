// Type 6: a pressed key lights up and fades. Its set-up and fading also
// serve reactiveCross.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"

namespace velmor::lighting::reactiveKey {

void setUp();
void frameStep();
void press(int32_t row, int32_t column);

// Lights a cell at full level: multicolour in the strike colour on step 9
// (rising), single colour in the mode colour (falling); marksStep also sets
// step 9 in single-colour mode.
void strike(int32_t row, int32_t column, bool marksStep);

// Fades the struck cells. A multicolour cell whose palette run is over keeps
// its colour unless restsInBackground.
void fadeStruckCells(bool restsInBackground);

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, press, true};

}  // namespace velmor::lighting::reactiveKey
