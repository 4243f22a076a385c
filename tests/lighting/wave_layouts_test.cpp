/*
 * Checks the wave layout tables on their own, without running a frame. waveLayoutFor turns a key
 * count into a reference to a layout. The first test checks colours and row masks for each listed
 * key count. The second compares layouts by address to see which counts share one, and the last
 * looks at the shape of the outward wave.
 */
#include <gtest/gtest.h>

#include "lighting/colour_wheel.h"
#include "lighting/tables/wave_layouts.h"

namespace {

using velmor::lighting::WaveLayout;
using velmor::lighting::waveLayoutFor;

constexpr int32_t kGroupKeyCounts[] = {18, 21, 34, 61, 62, 63, 65, 68, 69, 82, 84, 83, 87, 88, 91, 98, 108, 104};

// A channel cannot be full and empty at once, so the third is free: {255, 9, 0} passes, while
// white has no empty channel and black no full one.
bool onWheelEdge(LightColor c) {
    auto full = [](int32_t v) { return v == 255; };
    auto empty = [](int32_t v) { return v == 0; };
    const int fullCount = full(c.red) + full(c.green) + full(c.blue);
    const int emptyCount = empty(c.red) + empty(c.green) + empty(c.blue);
    return fullCount >= 1 && emptyCount >= 1;
}

TEST(WaveLayouts, StartColoursArePureHuesAndMasksCoverSixRows) {
    for (int32_t keyCount : kGroupKeyCounts) {
        SCOPED_TRACE(keyCount);
        const WaveLayout& layout = waveLayoutFor(keyCount);
        for (int cell = 0; cell < 132; ++cell) {
            ASSERT_TRUE(onWheelEdge(layout.startColoursA[cell]));
            ASSERT_TRUE(onWheelEdge(layout.startColoursC[cell]));
            ASSERT_TRUE(onWheelEdge(layout.patternColours[cell]));
        }
        for (LightColor colour : layout.startColoursB) {
            ASSERT_TRUE(onWheelEdge(colour));
        }
        for (int column = 0; column < 22; ++column) {
            // A mask holds one bit per row, and 64 is 1 << 6, so a smaller value can name rows 0
            // to 5 only.
            ASSERT_LT(layout.rowMasksC[column], 64);
            ASSERT_LT(layout.patternMasks[column], 64);
        }
        EXPECT_EQ(layout.startColoursA[0].red, 255) << "the board's left edge starts red";
    }
}

TEST(WaveLayouts, KeyCountsPickTheirGroup) {
    EXPECT_EQ(&waveLayoutFor(61), &waveLayoutFor(62));
    EXPECT_EQ(&waveLayoutFor(88), &waveLayoutFor(91));
    EXPECT_NE(&waveLayoutFor(61), &waveLayoutFor(63));
    EXPECT_NE(&waveLayoutFor(87), &waveLayoutFor(88));
    for (int32_t other : {104, 0, -5, 64, 200}) {
        EXPECT_EQ(&waveLayoutFor(other), &waveLayoutFor(108)) << other;
    }
    const WaveLayout& numpad = waveLayoutFor(18);
    const WaveLayout& numpadWithTopRow = waveLayoutFor(21);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(numpad.startLevelsB[row], numpadWithTopRow.startLevelsB[row]) << "one row table for 18 and 21";
    }
}

TEST(WaveLayouts, StartsOfOutwardWaveLeadFromTheMiddle) {
    const WaveLayout& layout = waveLayoutFor(104);
    for (int column = 0; column < 11; ++column) {
        // Indexes below 22 stay in row 0, and the last step compares columns 10 and 11, the two
        // middle ones.
        EXPECT_LE(layout.startLevelsC[column], layout.startLevelsC[column + 1]) << column;
    }
    EXPECT_EQ(layout.rowMasksC[0], 0x3f) << "the edges start rising";
}

}  // namespace
