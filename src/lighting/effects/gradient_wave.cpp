/*
 * Gives the gradient wave its starting pattern and its frame step, on top of the shared wave code.
 * Set-up passes on two callbacks, one for level and phase in single-colour mode and one for
 * colours. Both choose by direction: 0-1 read the A tables, 2-3 the B tables and 4-5 the C tables.
 * Frames then walk the hues or sweep the levels, depending on the multicolour setting.
 */
#include "lighting/effects/gradient_wave.h"

#include "lighting/effects/wave.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting::gradientWave {

namespace {

constexpr int32_t kWheelIncrement = 6;
constexpr int kFallingColumnsA = 10;  // columns left of it start falling

wave::SingleColourStart singleColourStart(const WaveLayout& layout, int32_t direction, int row, int column) {
    const int cell = row * kGridColumns + column;
    switch (direction) {
        case 0:
        case 1:
            // Columns 0 to 9 start falling and the rest rising, for both directions of the pair.
            return {wave::directedLevel(layout.startLevelsA[cell], direction),
                    column < kFallingColumnsA ? kFalling : kRising};
        case 2:
        case 3:
            // Indexed by row alone, so a whole row starts alike.
            return {wave::directedLevel(layout.startLevelsB[row], direction), kRising};
        case 4:
        case 5:
            // The masks hold one entry per column, whose bit for this row selects rising.
            return {wave::directedLevel(layout.startLevelsC[cell], direction),
                    wave::rowBit(layout.rowMasksC[column], row) ? kRising : kFalling};
        default:
            return {0, kRising};
    }
}

LightColor startColour(const WaveLayout& layout, int32_t direction, int row, int column) {
    const int cell = row * kGridColumns + column;
    switch (direction) {
        case 0:
        case 1: return layout.startColoursA[cell];
        case 2:
        case 3: return layout.startColoursB[row];
        case 4:
        case 5: return layout.startColoursC[cell];
        // An unknown direction starts black, as its level above starts at 0.
        default: return kBlack;
    }
}

}  // namespace

void setUp() { wave::setUp(singleColourStart, startColour); }

void frameStep() {
    if (keyboardConfig.multicolour) {
        wave::walkWheel(kWheelIncrement, directionBit(keyboardConfig));
    } else {
        wave::sweepLevels();
    }
}

}  // namespace velmor::lighting::gradientWave
