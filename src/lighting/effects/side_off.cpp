/*
 * Keeps the side strip black by writing the same values again on every frame, so a change made to
 * an animated cell lasts until the next one.
 */
#include "lighting/effects/side_off.h"

#include "lighting/cells.h"
#include "lighting/side_cells.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting::sideOff {

namespace {
// Level 255 lights nothing here, because the colour itself is black.
const LightCell kDark = makeCell(kBlack, 255, kIdle);
}  // namespace

void setUp() { fillCells(sideCells, kDark); }

void frameStep() {
    forEachAnimatedSideCell([](LightCell& cell) {
        setColour(cell, kBlack);
        cell.level = kDark.level;
        cell.phase = kDark.phase;
        cell.step = kDark.step;
    });
}

}  // namespace velmor::lighting::sideOff
