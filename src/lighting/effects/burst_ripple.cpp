/*
 * Spreads a burst from a pressed key through the shared ripple slots, with the slot's radius
 * serving as the stage: 0 for the key, then one ring per stage. A press fills a slot, and each
 * tick draws the next stage of the bursts in progress. Between ticks the struck cells go on
 * fading.
 */
#include "lighting/effects/burst_ripple.h"

#include "lighting/cells.h"
#include "lighting/effects/ripple_slots.h"
#include "lighting/effects/struck_cells.h"
#include "lighting/tables/burst_neighbours.h"

namespace velmor::lighting::burstRipple {

namespace {

// Starting level by stage, used in single-colour mode. The level is the weight of the cell's
// colour in the mix, so the outer ring starts at 160 of 255 and the centre at 0.
constexpr int32_t kStageLevel[kBurstRings + 1] = {0, 80, 160};

void paint(int row, int column, int stage) {
    LightCell& cell = keyboardCell(row, column);
    if (keyboardConfig.multicolour) {
        strikeForPaletteStepping(cell);
    } else {
        cell.level = kStageLevel[stage];
        cell.phase = kRising;
    }
}

void paintRing(int row, int column, int stage) {
    // Exceptions near the edge take precedence; an empty run means the row's ordinary offsets
    // apply.
    TableRun<GridOffset> offsets = burstEdgeException(row, column, stage);
    if (offsets.count == 0) {
        offsets = burstRingOffsets(row, stage);
    }
    for (const GridOffset& offset : offsets) {
        const int r = row + offset.row;
        const int c = column + offset.column;
        // Offsets can leave the grid: from row 0, an offset of -1 gives row -1.
        if (insideGrid(r, c)) {
            paint(r, c, stage);
        }
    }
}

bool drawBurst(int slot) {
    const int row = rippleSlots::slots.row[slot];
    const int column = rippleSlots::slots.column[slot];
    const int stage = rippleSlots::slots.radius[slot];
    if (stage == 0) {
        paint(row, column, 0);
    } else if (stage <= kBurstRings) {
        paintRing(row, column, stage);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void setUp() {
    // Single-colour painting sets only level and phase, so the mode colour must already be in
    // every cell.
    fillCells(keyboardCells, makeCell(keyboardConfig.multicolour ? kBlack : keyboardConfig.mode, 0, kIdle));
    setUpRippleAdvancePeriod();
    rippleSlots::emptyAll();
}

void frameStep() {
    // Fading first leaves cells painted by this frame's tick at their starting level until the
    // next frame.
    fadeStruckCells(true);
    if (burstAndStreakTickFires()) {
        rippleSlots::advanceUpward(drawBurst);
    }
}

// A burst always starts from its centre, whatever the direction.
void press(int32_t row, int32_t column) { rippleSlots::startPressRipple(row, column, false); }

}  // namespace velmor::lighting::burstRipple
