/*
 * Supplies the shared wave code with start values read from the layout's pattern tables, then
 * picks the frame movement by colour mode. setUp hands over two callbacks, one for levels and
 * phases and one for colours.
 */
#include "lighting/effects/pattern_wave.h"

#include "lighting/effects/wave.h"

namespace velmor::lighting::patternWave {

namespace {

constexpr int32_t kWheelIncrement = 9;

// Levels are stored row by row, so with 22 columns row 2, column 3 is entry 47; the masks hold one
// entry per column, with a bit for each row. A direction other than 0 or 1 starts every cell dark
// and rising.
wave::SingleColourStart singleColourStart(const WaveLayout& layout, int32_t direction, int row, int column) {
    if (direction != 0 && direction != 1) {
        return {0, kRising};
    }
    return {wave::directedLevel(layout.patternLevels[row * kGridColumns + column], direction),
            wave::rowBit(layout.patternMasks[column], row) ? kFalling : kRising};
}

LightColor patternColour(const WaveLayout& layout, int32_t, int row, int column) {
    return layout.patternColours[row * kGridColumns + column];
}

}  // namespace

void setUp() { wave::setUp(singleColourStart, patternColour); }

// In multicolour mode only directions 0 (backward) and 1 (forward) move.
void frameStep() {
    if (!keyboardConfig.multicolour) {
        wave::sweepLevels();
    } else if (keyboardConfig.direction == 0 || keyboardConfig.direction == 1) {
        wave::walkWheel(kWheelIncrement, keyboardConfig.direction == 1);
    }
}

}  // namespace velmor::lighting::patternWave
