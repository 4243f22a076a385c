/*
 * Keeps the colour list and the dark pause of a breathing effect. A restart builds the list and
 * goes back to its first colour; from then on the caller sets the paused flag at a dark end and
 * counts frames here until the next colour is due. Fading itself is left to the caller.
 */
#include "lighting/breathing_state.h"

#include "lighting/tables/palettes.h"

namespace velmor::lighting {

BreathingState keyboardBreathing = {};

namespace {

constexpr uint8_t kPauseFrames = 7;

// Keeps the low eight bits of each channel, so a configured 256 would become 0.
BreathingColour toBytes(LightColor colour) {
    return {static_cast<uint8_t>(colour.red), static_cast<uint8_t>(colour.green),
            static_cast<uint8_t>(colour.blue)};
}

bool isBlack(LightColor colour) { return colour.red == 0 && colour.green == 0 && colour.blue == 0; }

}  // namespace

void restartBreathing(BreathingState& state, const LightConfig& config) {
    state.paused = false;
    state.pauseCount = 0;
    state.index = 0;
    if (config.multicolour) {
        state.count = 0;
        for (LightColor colour : kHuesAndWhite) {
            state.colours[state.count++] = toBytes(colour);
        }
    } else {
        state.colours[0] = toBytes(config.mode);
        // Repeating the mode colour keeps a black background from making every second fade
        // invisible.
        state.colours[1] = toBytes(isBlack(config.background) ? config.mode : config.background);
        state.count = 2;
    }
}

LightColor currentBreathingColour(const BreathingState& state) {
    const BreathingColour& colour = state.colours[state.index];
    return {colour.red, colour.green, colour.blue};
}

void advanceBreathingColour(BreathingState& state) {
    // With two colours the index runs 0, 1, 0.
    state.index = static_cast<uint8_t>(state.index + 1 < state.count ? state.index + 1 : 0);
}

bool countPauseFrame(BreathingState& state) {
    if (++state.pauseCount < kPauseFrames) {
        return false;
    }
    // The colour moves on before true is returned, so the caller can repaint at once with the
    // current colour.
    state.paused = false;
    state.pauseCount = 0;
    advanceBreathingColour(state);
    return true;
}

}  // namespace velmor::lighting
