// Type 8: a press spreads diamond-shaped rings over the whole grid. The ring
// drawing and fading also serve autoRipple.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"

namespace velmor::lighting::ringRipple {

// Cells: background (single colour) or black, dark and idle; slots emptied.
void setUp();
void frameStep();
void press(int32_t row, int32_t column);

// Ramps every lit cell by 10; at a ramp's end rising turns to falling and
// falling to idle, and the step is cleared.
void fadeRings();

// The ring drawing of a slot: ring index d (0-9) at distance radius - d.
bool drawRings(int slot);

// Adds 11 to `throttle`; true on every fourth tick, when it passes 41.
bool ringTickFires(uint16_t& throttle);

inline constexpr KeyboardEffectHooks kHooks{setUp, frameStep, press, false};

}  // namespace velmor::lighting::ringRipple
