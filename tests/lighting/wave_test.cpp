/*
 * Checks how two wave effects, types 2 and 4, start and move over the keyboard cells. setUpCells
 * shows the cells before the first step, while setKeyboard followed by runKeyboardFrame or
 * runKeyboardFrames shows them after one or more steps. Single-colour cells move their level and
 * keep their colour; multicolour cells stay at level 255 and move their colour. Expected values
 * are either written out here or, in the table tests at the end, read from the layout that
 * waveLayoutFor gives for the same key count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lighting/frame_runner.h"
#include "lighting/tables/wave_layouts.h"

namespace lighting_test {
namespace {

using velmor::lighting::WaveLayout;
using velmor::lighting::waveLayoutFor;

constexpr LightColor kMode = {250, 100, 0};
constexpr LightColor kBackground = {0, 40, 200};

// Every row of the default layout, directions 0 and 1.
constexpr int32_t kDefaultLevelsA[kColumns] = {10,  24,  48,  72,  96,  120, 144, 168, 192, 216, 240,
                                               240, 224, 200, 176, 152, 128, 104, 80,  56,  32,  10};

// The weights add up to 255 but the sum is divided by 256, so neither end gives a pure colour:
// level 255 yields {249, 99, 0} and level 0 yields {0, 39, 199}. The division truncates, so a
// rounded expectation would be off by one in places.
LightColor mixAt(int32_t level) {
    auto channel = [level](int32_t m, int32_t b) { return (level * m + (255 - level) * b) / 256; };
    return {channel(kMode.red, kBackground.red), channel(kMode.green, kBackground.green),
            channel(kMode.blue, kBackground.blue)};
}

Config singleColour(int32_t type, int32_t direction) { return {type, kMode, kBackground, direction, 0}; }
Config multicolour(int32_t type, int32_t direction) { return {type, kMode, kBackground, direction, 1}; }

// A failed ASSERT leaves only this helper, and the calling test goes on. The step field is not
// compared.
void expectSameCells(const KeyboardCells& a, const KeyboardCells& b) {
    for (int i = 0; i < kKeyboardCells; ++i) {
        ASSERT_EQ(colourOf(a[i]), colourOf(b[i])) << "cell " << i;
        ASSERT_EQ(a[i].level, b[i].level) << "cell " << i;
        ASSERT_EQ(a[i].phase, b[i].phase) << "cell " << i;
    }
}

using GradientWave = LightingTest;

TEST_F(GradientWave, DefaultLayoutStartsFromTheGivenLevels) {
    struct Case {
        int32_t direction;
        bool inverted;
    };
    // Directions 6 and 7 must start exactly like 0 and 1. Inversion touches the level but not the
    // phase: column 0 goes from 10 to 245 and is still falling.
    for (Case c : {Case{0, false}, Case{1, true}, Case{6, false}, Case{7, true}}) {
        SCOPED_TRACE(c.direction);
        const KeyboardCells cells = setUpCells(singleColour(2, c.direction));
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const LightCell& cell = at(cells, row, column);
                const int32_t level = c.inverted ? 255 - kDefaultLevelsA[column] : kDefaultLevelsA[column];
                ASSERT_EQ(cell.level, level) << row << ", " << column;
                ASSERT_EQ(cell.phase, column < 10 ? 2 : 1) << row << ", " << column;
                ASSERT_EQ(colourOf(cell), mixAt(level)) << row << ", " << column;
                ASSERT_EQ(cell.step, 0);
            }
        }
    }
}

TEST_F(GradientWave, SingleColourCellsSweepBetweenTenAndFull) {
    setKeyboard(singleColour(2, 0));
    const std::vector<KeyboardCells> frames = runKeyboardFrames(4);
    // (0, 0) starts at 10 falling: it falls once, then turns below 10 and rises.
    EXPECT_EQ(at(frames[0], 0, 0).level, 6);
    // The turn and the first rise share a frame: 6 is below 10, so the phase flips and 4 is added
    // at once, giving 10 again.
    EXPECT_EQ(at(frames[1], 0, 0).level, 10);
    EXPECT_EQ(at(frames[1], 0, 0).phase, 1);
    // (0, 10) starts at 240 rising and turns at the top.
    EXPECT_EQ(at(frames[2], 0, 10).level, 252);
    // 252 + 4 would be 256; the level is held at 255 and the phase flips in that same frame.
    EXPECT_EQ(at(frames[3], 0, 10).level, 255);
    EXPECT_EQ(at(frames[3], 0, 10).phase, 2);
    // The colour was mixed at set-up from the starting level of 240. Later frames change the level
    // alone, so mixAt(255) would be wrong here.
    EXPECT_EQ(colourOf(at(frames[3], 0, 10)), mixAt(240)) << "the colour stays";
}

TEST_F(GradientWave, OutwardDirectionsAreSymmetricAndInverse) {
    const KeyboardCells outward = setUpCells(singleColour(2, 4));
    const KeyboardCells inverse = setUpCells(singleColour(2, 5));
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const LightCell& cell = at(outward, row, column);
            // Column 0 pairs with column 21 and column 10 with column 11, so a mirrored pair
            // starts and moves alike.
            const LightCell& mirror = at(outward, row, kColumns - 1 - column);
            ASSERT_EQ(cell.level, mirror.level);
            ASSERT_EQ(cell.phase, mirror.phase);
            ASSERT_EQ(at(inverse, row, column).level, 255 - cell.level);
            ASSERT_EQ(at(inverse, row, column).phase, cell.phase);
        }
    }
}

TEST_F(GradientWave, RowDirectionsGiveEachRowOneStart) {
    const KeyboardCells cells = setUpCells(singleColour(2, 2));
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Comparing with column 0 of the same row shows that the start depends on the row
            // alone; the check after the loop shows that rows do differ.
            ASSERT_EQ(at(cells, row, column).level, at(cells, row, 0).level);
            ASSERT_EQ(at(cells, row, column).phase, 1);
        }
    }
    EXPECT_LT(at(cells, 0, 0).level, at(cells, 5, 0).level);
}

TEST_F(GradientWave, UnknownDirectionStartsDarkAndRising) {
    // Type 2 knows directions up to 7, but a single-colour type 4 knows just 0 and 1, so 2 is
    // already unknown to it.
    for (Config config : {singleColour(2, 8), singleColour(4, 2), singleColour(4, 9)}) {
        SCOPED_TRACE(config.type);
        for (const LightCell& cell : setUpCells(config)) {
            ASSERT_EQ(cell.level, 0);
            ASSERT_EQ(cell.phase, 1);
            ASSERT_EQ(colourOf(cell), mixAt(0));
        }
    }
    // In multicolour there is no background to fall back on: the cell is black although its level
    // is full.
    for (const LightCell& cell : setUpCells(multicolour(2, 8))) {
        ASSERT_EQ(colourOf(cell), (LightColor{0, 0, 0}));
        ASSERT_EQ(cell.level, 255);
    }
}

TEST_F(GradientWave, MulticolourWalksTheWheelByDirectionBit) {
    struct Case {
        int32_t direction;
        LightColor firstFrame;  // of cell (0, 0), which starts red
    };
    // One frame moves one channel by 6. From red, an even direction raises blue and an odd one
    // raises green, so 7 acts like 1.
    for (Case c : {Case{0, {255, 0, 6}}, Case{1, {255, 6, 0}}, Case{7, {255, 6, 0}}}) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(colourOf(at(setUpCells(multicolour(2, c.direction)), 0, 0)), (LightColor{255, 0, 0}));
        setKeyboard(multicolour(2, c.direction));
        const KeyboardCells cells = runKeyboardFrame();
        EXPECT_EQ(colourOf(at(cells, 0, 0)), c.firstFrame);
        EXPECT_EQ(at(cells, 0, 0).level, 255);
    }
}

TEST_F(GradientWave, LayoutFollowsTheKeyCountGroup) {
    const KeyboardCells fullSize = setUpCells(singleColour(2, 0), 104);
    // 64 belongs to no group of its own and gets the same layout as 104, so the cells must agree
    // in colour, level and phase.
    expectSameCells(setUpCells(singleColour(2, 0), 64), fullSize);
    const KeyboardCells compact = setUpCells(singleColour(2, 0), 61);
    EXPECT_NE(at(compact, 1, 5).level, at(fullSize, 1, 5).level);
}

using PatternWave = LightingTest;

TEST_F(PatternWave, SingleColourDirectionOneInvertsDirectionZero) {
    const KeyboardCells forward = setUpCells(singleColour(4, 0));
    const KeyboardCells backward = setUpCells(singleColour(4, 1));
    // Indexed by phase: slot 1 stands for rising and slot 2 for falling, and slot 0 is not looked
    // at.
    bool bothPhases[3] = {};
    for (int i = 0; i < kKeyboardCells; ++i) {
        ASSERT_EQ(backward[i].level, 255 - forward[i].level);
        ASSERT_EQ(backward[i].phase, forward[i].phase);
        ASSERT_EQ(colourOf(forward[i]), mixAt(forward[i].level));
        bothPhases[forward[i].phase] = true;
    }
    EXPECT_TRUE(bothPhases[1] && bothPhases[2]) << "the pattern mixes rising and falling keys";

    setKeyboard(singleColour(4, 0));
    const KeyboardCells next = runKeyboardFrame();
    for (int i = 0; i < kKeyboardCells; ++i) {
        const LightCell& start = forward[i];
        // Falling cells lose 4 unless they are already below 10, in which case they turn and rise
        // at once; rising cells stop at 255. So a falling 10 becomes 6, a falling 9 becomes 13,
        // and a rising 253 becomes 255.
        const bool turns = start.phase == 2 && start.level < 10;
        const int32_t expected = start.phase == 2 && !turns ? start.level - 4 : std::min(start.level + 4, 255);
        ASSERT_EQ(next[i].level, expected) << "cell " << i;
    }
}

TEST_F(PatternWave, MulticolourMovesOnlyForDirectionsZeroAndOne) {
    // These cells also serve as the starting point for directions 0 and 1 below, which works
    // because the pattern's start colours do not depend on the direction.
    const KeyboardCells start = setUpCells(multicolour(4, 2));
    for (const LightCell& cell : start) {
        ASSERT_EQ(cell.level, 255);
    }
    setKeyboard(multicolour(4, 2));
    const std::vector<KeyboardCells> still = runKeyboardFrames(3);
    expectSameCells(still[2], start);

    setKeyboard(multicolour(4, 1));
    const KeyboardCells forward = runKeyboardFrame();
    setKeyboard(multicolour(4, 0));
    const KeyboardCells backward = runKeyboardFrame();
    EXPECT_EQ(colourOf(at(start, 0, 0)), (LightColor{255, 0, 0}));
    // This wave moves a channel by 9 each frame, against 6 for type 2, with the same sense:
    // direction 1 raises green and direction 0 raises blue.
    EXPECT_EQ(colourOf(at(forward, 0, 0)), (LightColor{255, 9, 0}));
    EXPECT_EQ(colourOf(at(backward, 0, 0)), (LightColor{255, 0, 9}));
}

// The set-ups of both waves against their layout tables, for every direction.
constexpr int32_t kFalling = 2;
// The phases of single-colour cells. Multicolour cells of the type 2 wave carry 0 instead, as
// their level does not sweep.
constexpr int32_t kRising = 1;

// Row 0 is the lowest bit, so a mask of 0x3f is set for rows 0 to 5.
bool bit(uint8_t mask, int row) { return ((mask >> row) & 1) != 0; }

struct Start {
    int32_t level;
    int32_t phase;
};

// The start of a single-colour cell as the layout tables give it.
Start gradientStart(const WaveLayout& layout, int32_t direction, int row, int column) {
    const int cell = row * kColumns + column;
    const bool inverted = direction % 2 == 1;
    // Odd directions are the inverse of the even one before them. The phase is chosen separately
    // in each case and is never inverted.
    auto directed = [inverted](int32_t level) { return inverted ? 255 - level : level; };
    switch (direction) {
        case 0:
        case 1: return {directed(layout.startLevelsA[cell]), column < 10 ? kFalling : kRising};
        case 2:
        case 3: return {directed(layout.startLevelsB[row]), kRising};
        // Directions 4 and 5 end up here. A set bit means rising, the opposite of patternMasks,
        // where a set bit means falling.
        default: return {directed(layout.startLevelsC[cell]), bit(layout.rowMasksC[column], row) ? kRising : kFalling};
    }
}

// Pairs the directions as gradientStart does, 0 and 1, 2 and 3, 4 and 5, but without inversion: in
// multicolour the odd direction changes the way the wheel is walked, not the starting colour.
LightColor gradientColour(const WaveLayout& layout, int32_t direction, int row, int column) {
    const int cell = row * kColumns + column;
    if (direction < 2) return layout.startColoursA[cell];
    if (direction < 4) return layout.startColoursB[row];
    return layout.startColoursC[cell];
}

Start patternStart(const WaveLayout& layout, int32_t direction, int row, int column) {
    const int32_t level = layout.patternLevels[row * kColumns + column];
    return {direction == 1 ? 255 - level : level, bit(layout.patternMasks[column], row) ? kFalling : kRising};
}

constexpr int32_t kLayoutKeyCounts[] = {18, 61, 83, 88, 104};

using WaveTables = LightingTest;

TEST_F(WaveTables, SingleColourStartsFollowTheTablesOfTheDirection) {
    for (int32_t keyCount : kLayoutKeyCounts) {
        const WaveLayout& layout = waveLayoutFor(keyCount);
        // Pairs an effect type with the number of directions that have table starts and the
        // function that predicts them, so one loop covers both waves.
        struct Effect {
            int32_t type;
            int32_t directions;
            Start (*start)(const WaveLayout&, int32_t, int, int);
        };
        for (Effect effect : {Effect{2, 6, gradientStart}, Effect{4, 2, patternStart}}) {
            for (int32_t direction = 0; direction < effect.directions; ++direction) {
                SCOPED_TRACE(::testing::Message() << "type " << effect.type << " keys " << keyCount << " direction "
                                                  << direction);
                // The last Config field is left out here, and the cells are checked as
                // single-colour ones.
                const KeyboardCells cells = setUpCells({effect.type, kMode, kBackground, direction}, keyCount);
                for (int row = 0; row < kRows; ++row) {
                    for (int column = 0; column < kColumns; ++column) {
                        const Start start = effect.start(layout, direction, row, column);
                        const LightCell& cell = at(cells, row, column);
                        ASSERT_EQ(cell.level, start.level) << row << ", " << column;
                        ASSERT_EQ(cell.phase, start.phase) << row << ", " << column;
                        ASSERT_EQ(colourOf(cell), mixAt(start.level)) << row << ", " << column;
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
            // Built for all six directions although the pattern moves in just two of them: the
            // starting colours must be the same in each.
            const KeyboardCells pattern = setUpCells({4, kMode, kBackground, direction, 1}, keyCount);
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) {
                    const LightCell& g = at(gradient, row, column);
                    ASSERT_EQ(colourOf(g), gradientColour(layout, direction, row, column)) << row << ", " << column;
                    ASSERT_EQ(g.level, 255);
                    ASSERT_EQ(g.phase, 0);
                    ASSERT_EQ(colourOf(at(pattern, row, column)), layout.patternColours[row * kColumns + column])
                        << "whatever the direction";
                }
            }
        }
    }
}

}  // namespace
}  // namespace lighting_test
