/*
 * Breathes the whole side strip in step: every cell is set up in one colour at full level, and
 * frameStep either fades the animated cells or, while paused, only counts frames. When the count
 * ends, they restart dark and rising.
 */
#include "lighting/effects/side_breathing.h"

#include "lighting/breathing_state.h"
#include "lighting/cells.h"
#include "lighting/side_cells.h"

namespace velmor::lighting::sideBreathing {

namespace {

constexpr int32_t kIncrement = 2;

BreathingState breathingState = {};

}  // namespace

void setUp() {
    restartBreathing(breathingState, sideConfig);
    fillCells(sideCells, makeCell(currentBreathingColour(breathingState), 255, kFalling));
}

// Unlike the keyboard's breathing, the pass that starts the pause still
// updates every cell.
void frameStep() {
    BreathingState& state = breathingState;
    if (state.paused) {
        if (countPauseFrame(state)) {
            // Built once, after the count, so that all cells restart with the same colour.
            const LightCell next = makeCell(currentBreathingColour(state), 0, kRising);
            forEachAnimatedSideCell([&next](LightCell& cell) { cell = next; });
        }
        return;
    }
    forEachAnimatedSideCell([&](LightCell& cell) {
        if (breatheStep(cell, kIncrement)) {
            state.paused = true;
        }
    });
}

}  // namespace velmor::lighting::sideBreathing
