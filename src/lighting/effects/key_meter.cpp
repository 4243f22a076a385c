#include "lighting/effects/key_meter.h"

#include "lighting/cells.h"
#include "lighting/light_state.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting::keyMeter {

namespace {

constexpr int32_t kBrightTop = 120;   // a press on a top row brighter than this adds a row
constexpr int32_t kRowDimming = 20;   // each bar row starts this much dimmer than the one below
constexpr int32_t kFadePerFrame = 25;

int32_t meterLevel = 0;

// Bar row k grows downward from grid row 0 when bit 0 of the direction is
// set, else upward from grid row 5.
int barGridRow(int barRow) { return directionBit(keyboardConfig) ? barRow : kGridRows - 1 - barRow; }

LightCell* barRowCells(int barRow) { return &keyboardCell(barGridRow(barRow), 0); }

}  // namespace

void setUp() {
    LightColor colour = keyboardConfig.multicolour ? kBlack : keyboardConfig.mode;
    fillCells(keyboardCells, makeCell(colour, 0, kIdle));
    meterLevel = 0;
}

void raiseBar(int32_t level, const LightColor (&palette)[kMaxLevel]) {
    if (level == 0) {
        level = 1;
    } else if (level < kMaxLevel && barRowCells(level - 1)[0].level > kBrightTop) {
        ++level;
    }
    meterLevel = level;
    for (int barRow = 0; barRow < level; ++barRow) {
        LightCell* cells = barRowCells(barRow);
        for (int column = 0; column < kGridColumns; ++column) {
            if (keyboardConfig.multicolour) {
                setColour(cells[column], palette[barRow]);
            }
            cells[column].level = 255 - kRowDimming * barRow;
            cells[column].phase = kFalling;
        }
    }
}

void press(int32_t, int32_t) { raiseBar(meterLevel, kKeyMeterPalette); }

void frameStep() {
    const int32_t level = meterLevel;
    if (level == 0) {
        return;
    }
    for (LightCell& cell : keyboardCells) {
        cell.meter = level;
    }
    bool topRowOut = false;
    LightCell* top = barRowCells(level - 1);
    for (int column = 0; column < kGridColumns; ++column) {
        LightCell& cell = top[column];
        if (cell.level < kFadePerFrame) {
            cell.level = 0;
            cell.phase = kIdle;
            topRowOut = true;
        } else {
            cell.level -= kFadePerFrame;
        }
    }
    if (topRowOut) {
        meterLevel = level - 1;
    }
}

}  // namespace velmor::lighting::keyMeter
