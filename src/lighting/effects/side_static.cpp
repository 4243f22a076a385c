/*
 * Paints the strip once, then holds its cells idle at full level.
 */
#include "lighting/effects/side_static.h"

#include "lighting/cells.h"
#include "lighting/side_cells.h"

namespace velmor::lighting::sideStatic {

void setUp() { fillCells(sideCells, makeCell(sideConfig.mode, 255, kIdle)); }

void frameStep() {
    // The colour is not restored, only level, phase and step.
    forEachAnimatedSideCell([](LightCell& cell) {
        cell.level = 255;
        cell.phase = kIdle;
        cell.step = 0;
    });
}

}  // namespace velmor::lighting::sideStatic
