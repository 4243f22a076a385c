// The keyboard group's frame and key presses.
#pragma once

#include <cstdint>

#include "velmorSdk.h"

namespace velmor::lighting {

// One step of the current effect, then the callback with the cells (a null
// callback is skipped).
void runKeyboardFrame(LightFrameCallback frame);

// A key press at (row, column): -1 outside the grid, else 0 after the ripple
// colour index became 0 and the current effect took the press.
int32_t pressKey(int32_t row, int32_t column);

}  // namespace velmor::lighting
