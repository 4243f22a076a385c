#include "lighting/effects/side_breathing.h"

#include "lighting/breathing_state.h"
#include "lighting/cells.h"
#include "lighting/ramps.h"
#include "lighting/side_cells.h"

namespace velmor::lighting::sideBreathing {

namespace {

constexpr int32_t kIncrement = 2;
constexpr uint8_t kPauseFrames = 7;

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
        if (++state.pauseCount >= kPauseFrames) {
            state.paused = false;
            state.pauseCount = 0;
            advanceBreathingColour(state);
            const LightCell next = makeCell(currentBreathingColour(state), 0, kRising);
            forEachAnimatedSideCell([&next](LightCell& cell) { cell = next; });
        }
        return;
    }
    forEachAnimatedSideCell([&state](LightCell& cell) {
        if (rampStep(cell, kIncrement)) {
            state.paused = state.paused || cell.phase == kFalling;
            cell.phase = cell.phase == kRising ? kFalling : kRising;
        }
    });
}

}  // namespace velmor::lighting::sideBreathing
