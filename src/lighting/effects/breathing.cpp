#include "lighting/effects/breathing.h"

#include "lighting/breathing_state.h"
#include "lighting/cells.h"

namespace velmor::lighting::breathing {

namespace {
constexpr int32_t kIncrement = 2;
}  // namespace

void setUp() {
    restartBreathing(keyboardBreathing, keyboardConfig);
    fillCells(keyboardCells, makeCell(currentBreathingColour(keyboardBreathing), 255, kFalling));
}

void frameStep() {
    BreathingState& state = keyboardBreathing;
    if (state.paused) {
        if (countPauseFrame(state)) {
            fillCells(keyboardCells, makeCell(currentBreathingColour(state), 0, kRising));
        }
        return;
    }
    // The first cell to go dark starts the pause; the cells after it wait.
    for (LightCell& cell : keyboardCells) {
        if (breatheStep(cell, kIncrement)) {
            state.paused = true;
            return;
        }
    }
}

}  // namespace velmor::lighting::breathing
