/*
 * Sends lights along the pressed key's row, using the shared slot table for the ripples and the
 * cells for the fading. frameStep alternates between ramping one grid row and giving the throttle
 * a tick; when the throttle fires, every ripple is drawn by drawRow and moved on. A press only
 * fills a slot, so its light first shows at a later advance.
 */
#include "lighting/effects/row_ripple.h"

#include "lighting/cells.h"
#include "lighting/effects/ripple_slots.h"
#include "lighting/effects/struck_cells.h"
#include "lighting/ramps.h"
#include "lighting/throttle.h"
#include "lighting/two_colour_palette.h"

namespace velmor::lighting::rowRipple {

namespace {

constexpr uint16_t kSingleTick = 1;
// With six ticks a frame the throttle gains 48 in multicolour against 6 in single colour, so for
// an equal period the ripples run about eight times as fast.
constexpr uint16_t kMultiTick = 8;

uint16_t throttle = 0;  // zero at load, kept across set-ups

void strike(LightCell& cell) {
    if (keyboardConfig.multicolour) {
        strikeForPaletteStepping(cell);
    } else {
        setColour(cell, keyboardConfig.mode);
        cell.level = 255;
        cell.phase = kFalling;
        cell.step = 1;
    }
}

// The result tells advance whether an outward ripple is still on the grid. From column 5 the left
// light leaves at radius 6 and the right one at 17, where nothing is painted and the slot is
// freed. At radius 0 both branches strike the same cell.
bool drawRow(int slot) {
    const int row = rippleSlots::slots.row[slot];
    const int column = rippleSlots::slots.column[slot];
    const int radius = rippleSlots::slots.radius[slot];
    bool painted = false;
    if (radius <= column) {
        strike(keyboardCell(row, column - radius));
        painted = true;
    }
    if (column + radius < kGridColumns) {
        strike(keyboardCell(row, column + radius));
        painted = true;
    }
    return painted;
}

// A lambda, so that the ramp pass takes it inline.
constexpr auto endRamp = [](LightCell& cell) {
    if (keyboardConfig.multicolour) {
        stepThroughTwoColourPalette(cell, kStepPalette, keyboardConfig.background);
    } else {
        cell.phase = kIdle;
    }
};

void advanceTick() {
    const uint16_t increment = keyboardConfig.multicolour ? kMultiTick : kSingleTick;
    if (throttleFires(throttle, increment, rippleAdvancePeriod)) {
        rippleSlots::advanceUpward(drawRow);
    }
}

}  // namespace

void setUp() {
    fillCells(keyboardCells, makeCell(keyboardConfig.multicolour ? kBlack : keyboardConfig.background, 0, kIdle));
    setUpRippleAdvancePeriod();
    rippleSlots::emptyAll();
}

// The ripples advance between rows, so a light struck in a later row fades
// in the same frame.
void frameStep() {
    const LevelRamp& ramp = struckRamp();
    for (int row = 0; row < kGridRows; ++row) {
        rampKeyboardRow(row, ramp, endRamp);
        advanceTick();
    }
}

void press(int32_t row, int32_t column) { rippleSlots::startPressRipple(row, column, true); }

}  // namespace velmor::lighting::rowRipple
