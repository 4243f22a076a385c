/*
 * Runs one light through the cells of an LED chain while the cells behind it fade or change
 * colour. setUp picks the chain and lights its first cell; frameStep then ramps the grid, and the
 * head's own cell decides when to hand the light on through moveChase. A cell's step marks it as
 * the head, while position only says how far along the chain the light has come.
 */
#include "lighting/effects/led_chase.h"

#include "lighting/cells.h"
#include "lighting/effects/struck_cells.h"
#include "lighting/palette.h"
#include "lighting/ramps.h"
#include "lighting/tables/chase_chains.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting::ledChase {

namespace {

constexpr int32_t kSingleIncrement = 5;
constexpr int32_t kMultiIncrement = 60;
constexpr int32_t kMoveOnBelow = 235;  // the single-colour head moves once it has faded this far

int32_t position = 0;
ChaseChain chain = {};

// The cell the head moves to next.
LightCell& moveChase() {
    // Positions run from 0 to ledCount inclusive: with ledCount 100, 99 is followed by 100 and 100
    // by 0.
    position = position + 1 > ledCount ? 0 : position + 1;
    const int index = directionBit(keyboardConfig) ? ledCount - position : position;
    return keyboardCells[chaseChainCell(chain, index)];
}

void stepMulticolour(LightCell& cell) {
    if (!rampStep(cell, kMultiIncrement)) {
        return;
    }
    if (cell.step == 0) {
        cell.level = 0;
        cell.phase = kIdle;
        setColour(cell, keyboardConfig.background);
        return;
    }
    // The light is passed on only when a ramp ends on the strike step, and before the old cell
    // steps on through the palette.
    if (cell.step == kStrikeStep) {
        LightCell& target = moveChase();
        target = cell;
        strikeForPaletteStepping(target);
    }
    stepThroughPalette(cell);
}

void stepSingleColour(LightCell& cell) {
    if (rampStep(cell, kSingleIncrement)) {
        cell.phase = kIdle;
    }
    // Falling by 5 a visit from 255, the head is at 235 after four visits and moves on at 230, on
    // the fifth.
    if (cell.step == 1 && cell.level < kMoveOnBelow) {
        LightCell& target = moveChase();
        target = cell;
        target.level = 255;
        target.phase = kFalling;
        target.step = 1;
        // With its step cleared, the old cell goes on fading but cannot start a second head.
        cell.step = 0;
    }
}

}  // namespace

void setUp() {
    position = 0;
    chain = chaseChainFor(keyCount);
    // Must match the index moveChase gives for position 0 in the same direction.
    const int startIndex = directionBit(keyboardConfig) ? ledCount : 0;
    LightCell& start = keyboardCells[chaseChainCell(chain, startIndex)];
    if (keyboardConfig.multicolour) {
        fillCells(keyboardCells, makeCell(keyboardConfig.background, 0, kIdle));
        start = makeCell(kStrikeColour, 0, kRising, kStrikeStep);
    } else {
        fillCells(keyboardCells, makeCell(keyboardConfig.mode, 0, kIdle));
        start.level = 255;
        start.phase = kFalling;
        start.step = 1;
    }
}

// Cells are handled in grid order, so a head that moves to a later cell is
// handled again in the same pass.
void frameStep() {
    for (LightCell& cell : keyboardCells) {
        if (keyboardConfig.multicolour) {
            stepMulticolour(cell);
        } else {
            stepSingleColour(cell);
        }
    }
}

}  // namespace velmor::lighting::ledChase
