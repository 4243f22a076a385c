// The state of a breathing effect: the colours it fades through and its dark
// pause between two colours. The keyboard's pause flag and counter are shared
// by breathing, pulse and the side strip's pulse.
#pragma once

#include <cstdint>

#include "lighting/light_state.h"
#include "lighting/ramps.h"

namespace velmor::lighting {

struct BreathingColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

struct BreathingState {
    BreathingColour colours[7];
    uint8_t index;
    uint8_t count;
    bool paused;
    uint8_t pauseCount;
};

extern BreathingState keyboardBreathing;

// Restarts `state` for `config`: no pause, index 0, and the colour list: the
// seven wheel colours and white in multicolour mode, else the mode colour and
// then the background colour (the mode colour again when that is black).
void restartBreathing(BreathingState& state, const LightConfig& config);

// The colour at the current index.
LightColor currentBreathingColour(const BreathingState& state);

// Moves to the next colour of the list (after the last, the first).
void advanceBreathingColour(BreathingState& state);

// One ramp step of a breathing cell, which turns at either end. Returns true
// at the dark end, where the caller starts its pause.
inline bool breatheStep(LightCell& cell, int32_t d) {
    if (!rampStep(cell, d)) {
        return false;
    }
    const bool darkEnd = cell.phase == kFalling;
    cell.phase = darkEnd ? kRising : kFalling;
    return darkEnd;
}

// Counts one frame of the dark pause between two colours. The seventh ends
// it: flag and counter cleared, the next colour current, and true returned.
bool countPauseFrame(BreathingState& state);

}  // namespace velmor::lighting
