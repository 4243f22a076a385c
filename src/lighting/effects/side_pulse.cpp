/*
 * Lends the side cells to the keyboard pulse's two routines. Set-up must match the branch that
 * frameStep takes: idle red at full level for cycling hues, dark and rising for breathing.
 */
#include "lighting/effects/side_pulse.h"

#include "lighting/cells.h"
#include "lighting/effects/pulse.h"
#include "lighting/side_cells.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting::sidePulse {

void setUp() {
    fillCells(sideCells, sideConfig.multicolour ? makeCell(kRed, 255, kIdle) : makeCell(sideConfig.mode, 0, kRising));
}

void frameStep() {
    if (sideConfig.multicolour) {
        pulse::cycleHues(sideCells, animatedSideCellCount());
    } else {
        pulse::breatheSingleColour(sideCells, animatedSideCellCount());
    }
}

}  // namespace velmor::lighting::sidePulse
