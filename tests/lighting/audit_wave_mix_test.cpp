// The wave set-ups against their layout tables for every direction, the
// mixing background by effect type, and the whole multicolour breathing cycle.
#include <gtest/gtest.h>

#include "lighting/frame_runner.h"
#include "lighting/tables/wave_layouts.h"

namespace lighting_test {
namespace {

using velmor::lighting::WaveLayout;
using velmor::lighting::waveLayoutFor;

constexpr LightColor kMode = {250, 100, 0};
constexpr LightColor kBackground = {0, 40, 200};
constexpr int32_t kFalling = 2;
constexpr int32_t kRising = 1;

// The weights add up to 255 but the divisor is 256, and the division truncates, so even full
// weight loses a little: 250 at weight 255 gives 63750 / 256 = 249. The expected colours depend on
// this exact rounding.
LightColor mix(LightColor fore, LightColor back, int32_t weight) {
    auto channel = [weight](int32_t f, int32_t b) { return (weight * f + (255 - weight) * b) / 256; };
    return {channel(fore.red, back.red), channel(fore.green, back.green), channel(fore.blue, back.blue)};
}

// A mask holds one column, with bit 0 for row 0, so the six rows fit in a uint8_t.
bool bit(uint8_t mask, int row) { return ((mask >> row) & 1) != 0; }

struct Start {
    int32_t level;
    int32_t phase;
};

// The start of a single-colour cell as the layout tables give it.
Start gradientStart(const WaveLayout& layout, int32_t direction, int row, int column) {
    // Tables A and C have one level per cell, table B one per row. Directions come in pairs that
    // share a table, and the odd one of each pair mirrors the level: 40 becomes 215. The phase is
    // the same for both directions of a pair.
    const int cell = row * kColumns + column;
    const bool inverted = direction % 2 == 1;
    auto directed = [inverted](int32_t level) { return inverted ? 255 - level : level; };
    switch (direction) {
        case 0:
        case 1: return {directed(layout.startLevelsA[cell]), column < 10 ? kFalling : kRising};
        case 2:
        case 3: return {directed(layout.startLevelsB[row]), kRising};
        // A set bit means rising here, the opposite of patternStart, where it means falling.
        default: return {directed(layout.startLevelsC[cell]), bit(layout.rowMasksC[column], row) ? kRising : kFalling};
    }
}

// The colour depends on the pair of directions alone; unlike the levels, nothing is mirrored for
// the odd ones.
LightColor gradientColour(const WaveLayout& layout, int32_t direction, int row, int column) {
    const int cell = row * kColumns + column;
    if (direction < 2) return layout.startColoursA[cell];
    if (direction < 4) return layout.startColoursB[row];
    return layout.startColoursC[cell];
}

// Both directions read one table; direction 1 mirrors its levels and leaves the phases alone.
Start patternStart(const WaveLayout& layout, int32_t direction, int row, int column) {
    const int32_t level = layout.patternLevels[row * kColumns + column];
    return {direction == 1 ? 255 - level : level, bit(layout.patternMasks[column], row) ? kFalling : kRising};
}

constexpr int32_t kLayoutKeyCounts[] = {18, 61, 83, 88, 104};

using WaveTables = LightingTest;

TEST_F(WaveTables, SingleColourStartsFollowTheTablesOfTheDirection) {
    for (int32_t keyCount : kLayoutKeyCounts) {
        const WaveLayout& layout = waveLayoutFor(keyCount);
        struct Effect {
            int32_t type;
            int32_t directions;
            // Both start functions share this signature, so one loop can check either effect
            // against its own tables.
            Start (*start)(const WaveLayout&, int32_t, int, int);
        };
        // Type 2 is checked in six directions, type 4 in two, since patternStart tells only
        // direction 1 from the rest.
        for (Effect effect : {Effect{2, 6, gradientStart}, Effect{4, 2, patternStart}}) {
            for (int32_t direction = 0; direction < effect.directions; ++direction) {
                SCOPED_TRACE(::testing::Message() << "type " << effect.type << " keys " << keyCount << " direction "
                                                  << direction);
                const KeyboardCells cells = setUpCells({effect.type, kMode, kBackground, direction}, keyCount);
                for (int row = 0; row < kRows; ++row) {
                    for (int column = 0; column < kColumns; ++column) {
                        const Start start = effect.start(layout, direction, row, column);
                        const LightCell& cell = at(cells, row, column);
                        // ASSERT leaves the test at the first wrong cell, so one bad table does
                        // not report up to 132 failures.
                        ASSERT_EQ(cell.level, start.level) << row << ", " << column;
                        ASSERT_EQ(cell.phase, start.phase) << row << ", " << column;
                        ASSERT_EQ(colourOf(cell), mix(kMode, kBackground, start.level)) << row << ", " << column;
                    }
                }
            }
        }
    }
}

TEST_F(WaveTables, MulticolourStartsTakeTheColourTableOfTheDirection) {
    for (int32_t keyCount : kLayoutKeyCounts) {
        const WaveLayout& layout = waveLayoutFor(keyCount);
        for (int32_t direction = 0; direction < 6; ++direction) {
            SCOPED_TRACE(::testing::Message() << "keys " << keyCount << " direction " << direction);
            const KeyboardCells gradient = setUpCells({2, kMode, kBackground, direction, 1}, keyCount);
            // The pattern effect is set up with all six directions as well, to show that its
            // colours ignore them.
            const KeyboardCells pattern = setUpCells({4, kMode, kBackground, direction, 1}, keyCount);
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) {
                    const LightCell& g = at(gradient, row, column);
                    ASSERT_EQ(colourOf(g), gradientColour(layout, direction, row, column)) << row << ", " << column;
                    // Multicolour gradient cells start at full level with phase 0, neither rising
                    // nor falling; only their colours vary.
                    ASSERT_EQ(g.level, 255);
                    ASSERT_EQ(g.phase, 0);
                    ASSERT_EQ(colourOf(at(pattern, row, column)), layout.patternColours[row * kColumns + column])
                        << "whatever the direction";
                }
            }
        }
    }
}

// The effect types whose multicolour cells blend an odd step against the next
// step palette colour: 5, 6, 7, 11, 15 and 16. Every other effect, and every
// single-colour one, blends against the background.
constexpr LightColor kWritten = {100, 50, 25};
constexpr int32_t kWrittenLevel = 100;

// Step 3 is odd, so a palette-stepping effect has to blend this cell against step colour 4. Level
// 100 gives both colours a visible share of the result.
int writeCellZero(LightCell* cells) {
    cells[0].red = kWritten.red;
    cells[0].green = kWritten.green;
    cells[0].blue = kWritten.blue;
    cells[0].level = kWrittenLevel;
    cells[0].step = 3;
    return 0;
}

using MixByType = LightingTest;

TEST_F(MixByType, OnlyThePaletteSteppingEffectsBlendAgainstTheStepPalette) {
    const LightColor stepColour4 = {0, 127, 255};
    struct Case {
        int32_t type;
        bool stepsThePalette;
    };
    const Case cases[] = {{0, false}, {1, false},  {2, false},  {3, false},  {4, false},   {5, true},
                          {6, true},  {7, true},   {8, false},  {9, false},  {11, true},  {12, false},
                          {14, false}, {15, true}, {16, true},  {102, false}, {10, false}};
    for (const Case& c : cases) {
        for (int32_t modeType : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "type " << c.type << " mode type " << modeType);
            setKeyboard({c.type, kMode, kBackground, 0, modeType});
            // The callback writes into the engine's cells during this call, and the mix below
            // reads cell (0, 0) with no further frame in between.
            CVelmorHid_keyboardLightColorRuning(writeCellZero);
            // Green and blue tell the two cases apart, while red is 39 in both. Against step
            // colour 4, green is (100 * 50 + 155 * 127) / 256 = 96 and blue 164; against
            // kBackground they are 43 and 130.
            const LightColor back = c.stepsThePalette && modeType != 0 ? stepColour4 : kBackground;
            EXPECT_EQ(CVelmorHid_lightColorMix(0, 0), mix(kWritten, back, kWrittenLevel));
        }
    }
}

using BreathingCycle = LightingTest;

// Each later colour fades in 263 frames after the one before it.
TEST_F(BreathingCycle, MulticolourRunsThroughSevenColoursAndStartsOver) {
    setKeyboard({1, kMode, kBackground, 0, 1});
    // Red stands last because the cycle comes round to it after white.
    const LightColor order[] = {{255, 255, 0}, {0, 255, 0},     {0, 255, 255}, {0, 0, 255},
                                {255, 0, 255}, {255, 255, 255}, {255, 0, 0}};
    // Frame 135 is the first on which the second colour shows. With 263 frames between checks, the
    // closing red is checked on frame 135 + 6 * 263 = 1713.
    KeyboardCells cells = runKeyboardFrames(135).back();
    for (const LightColor& colour : order) {
        // The colour changes while the cells are dark, so on the checked frame every cell already
        // has the new colour at level 0 and is about to rise. A cycle one frame too long or too
        // short would fail here.
        for (int i = 0; i < kKeyboardCells; ++i) {
            ASSERT_EQ(colourOf(cells[i]), colour) << "cell " << i;
            ASSERT_EQ(cells[i].level, 0);
            ASSERT_EQ(cells[i].phase, kRising);
        }
        cells = runKeyboardFrames(263).back();
    }
}

}  // namespace
}  // namespace lighting_test
