/*
 * Drives the key-triggered and level-driven effects and checks the cells frame by frame. A press
 * or a measured level strikes cells or raises a bar, and the frames after it fade, pulse or sink
 * the cells until they are idle with phase 0. Captured frames are indexed from 0, so frames[n - 1]
 * holds the state after frame n. Level, phase, step and meter live in the cells between frames,
 * which is why the number and order of presses and frames decide the expected values.
 */
#include <gtest/gtest.h>

#include "lighting/frame_runner.h"

namespace lighting_test {
namespace {

constexpr LightColor kMode = {200, 0, 0};
constexpr LightColor kBackground = {0, 0, 50};
constexpr LightColor kStrike = {255, 127, 0};

// Cells are stored row by row: with 22 columns, index 49 is row 2, column 5.
bool inCross(int i, int row, int column) { return i / kColumns == row || i % kColumns == column; }

using ReactiveKey = LightingTest;

TEST_F(ReactiveKey, SingleColourKeyFadesToTheBackground) {
    setKeyboard({6, kMode, kBackground});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(2, 5), 0);
    const std::vector<KeyboardCells> frames = runKeyboardFrames(128);
    const int pressed = 2 * kColumns + 5;
    for (int frame = 1; frame <= 127; ++frame) {
        // The level drops by 2 a frame: 253 after the first, 1 after the 127th. The next step
        // would pass below 0, so frame 128 stops at 0, goes idle and takes the background colour.
        ASSERT_EQ(frames[frame - 1][pressed].level, 255 - 2 * frame);
    }
    const LightCell& first = frames[0][pressed];
    EXPECT_EQ(colourOf(first), kMode);
    EXPECT_EQ(first.phase, 2);
    EXPECT_EQ(first.step, 9);
    const LightCell& rest = frames[127][pressed];
    EXPECT_EQ(rest.level, 0);
    EXPECT_EQ(rest.phase, 0);
    EXPECT_EQ(colourOf(rest), kBackground);
    for (int i = 0; i < kKeyboardCells; ++i) {
        if (i != pressed) {
            ASSERT_EQ(frames[0][i].level, 0) << "cell " << i;
            ASSERT_EQ(colourOf(frames[0][i]), kBackground) << "cell " << i;
        }
    }
}

// A struck multicolour cell flashes, then pulses through step colours 7, 5,
// 3, 1 in 19-frame half-periods and fades out.
constexpr CellOnFrame kStruckPulse[] = {
    {1, kStrike, 255, 2, 8},          {19, kStrike, 3, 2, 8},          {20, {127, 255, 0}, 0, 1, 7},
    {39, {127, 255, 0}, 255, 2, 6},   {58, {0, 255, 191}, 0, 1, 5},    {96, {127, 0, 255}, 0, 1, 3},
    {134, {191, 0, 255}, 0, 1, 1},    {153, {191, 0, 255}, 255, 2, 0}, {171, {191, 0, 255}, 3, 2, 0},
};

void expectStruckPulse(const std::vector<KeyboardCells>& frames, int cell) {
    // Frames in the table count from 1. The level moves by 14: 255 - 18 * 14 leaves 3 on frame 19,
    // and the next step ends the half-period at 0 on frame 20, where the phase turns to 1 and the
    // step drops to 7. From then on an odd step brings a new colour and the even step after it
    // keeps that colour.
    expectCellFrames(frames, cell, kStruckPulse);
}

TEST_F(ReactiveKey, MulticolourKeyPulsesThroughTheStepPaletteAndKeepsItsColour) {
    setKeyboard({6, kMode, kBackground, 0, 1});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(0, 21), 0);
    const std::vector<KeyboardCells> frames = runKeyboardFrames(172);
    expectStruckPulse(frames, 21);
    const LightCell& idle = frames[171][21];
    EXPECT_EQ(idle.phase, 0);
    EXPECT_EQ(idle.level, 0);
    EXPECT_EQ(colourOf(idle), (LightColor{191, 0, 255}));
}

TEST_F(ReactiveKey, PressesOutsideTheGridAreRefused) {
    setKeyboard({6, kMode, kBackground});
    const KeyboardCells before = runKeyboardFrame();
    // {0, 22} has a flat index inside the grid, that of row 1, column 0, so it must be refused by
    // its column.
    for (auto [row, column] : {std::pair{6, 0}, {0, 22}, {-1, 3}, {2, -1}}) {
        EXPECT_EQ(CVelmorHid_keyClickedSendXY(row, column), -1) << row << ", " << column;
    }
    const KeyboardCells after = runKeyboardFrame();
    for (int i = 0; i < kKeyboardCells; ++i) {
        ASSERT_EQ(after[i].level, before[i].level);
    }
}

TEST_F(ReactiveKey, PressWithoutAReactiveEffectChangesNoCell) {
    setKeyboard({0, kMode, kBackground});
    const KeyboardCells before = runKeyboardFrame();
    EXPECT_EQ(CVelmorHid_keyClickedSendXY(3, 3), 0);
    const KeyboardCells after = runKeyboardFrame();
    for (int i = 0; i < kKeyboardCells; ++i) {
        ASSERT_EQ(colourOf(after[i]), colourOf(before[i]));
        ASSERT_EQ(after[i].level, before[i].level);
    }
}

using ReactiveCross = LightingTest;

TEST_F(ReactiveCross, PressStrikesTheRowAndColumn) {
    setKeyboard({11, kMode, kBackground});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(2, 5), 0);
    const KeyboardCells cells = runKeyboardFrame();
    int struck = 0;
    for (int i = 0; i < kKeyboardCells; ++i) {
        const bool crossed = inCross(i, 2, 5);
        struck += crossed;
        ASSERT_EQ(cells[i].level, crossed ? 253 : 0) << "cell " << i;
        ASSERT_EQ(colourOf(cells[i]), crossed ? kMode : kBackground) << "cell " << i;
        ASSERT_EQ(cells[i].step, 0) << "the cross leaves the step alone";
    }
    EXPECT_EQ(struck, 27) << "row 2 and column 5, the crossing cell once";
}

TEST_F(ReactiveCross, MulticolourCrossReturnsToTheBackground) {
    setKeyboard({11, kMode, kBackground, 1, 2});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(4, 0), 0);
    const std::vector<KeyboardCells> frames = runKeyboardFrames(172);
    expectStruckPulse(frames, 4 * kColumns + 0);
    expectStruckPulse(frames, 0 * kColumns + 0);
    // A cell at the far end of the struck row; unlike a single key's cell it gives up the last
    // pulse colour when it goes idle.
    const LightCell& idle = frames[171][4 * kColumns + 21];
    EXPECT_EQ(idle.phase, 0);
    EXPECT_EQ(colourOf(idle), kBackground);
}

using KeyMeter = LightingTest;

void expectRow(const KeyboardCells& cells, int row, int32_t level, int32_t phase) {
    for (int column = 0; column < kColumns; ++column) {
        ASSERT_EQ(at(cells, row, column).level, level) << row << ", " << column;
        ASSERT_EQ(at(cells, row, column).phase, phase) << row << ", " << column;
    }
}

TEST_F(KeyMeter, QuickPressesRaiseTheBarAndFramesSinkItRowByRow) {
    // Direction 1 builds the bar from row 0 downwards, and bar row n starts at 255 - 20 * n. Only
    // the outermost row sinks, by 25 a frame: row 1 starts at 235, shows 210 after the first frame
    // and 10 after the ninth, then goes dark.
    setKeyboard({12, kMode, kBackground, 1});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(3, 3), 0);
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(3, 4), 0);
    const std::vector<KeyboardCells> frames = runKeyboardFrames(11);
    expectRow(frames[0], 0, 255, 2);
    expectRow(frames[0], 1, 210, 2);
    expectRow(frames[0], 2, 0, 0);
    expectRow(frames[8], 1, 10, 2);
    expectRow(frames[9], 1, 0, 0);
    expectRow(frames[9], 0, 255, 2);
    // The meter still reads 2 on the frame where row 1 goes dark and drops to 1 on the next, when
    // row 0 starts to sink.
    EXPECT_EQ(frames[9][0].meter, 2);
    expectRow(frames[10], 0, 230, 2);
    EXPECT_EQ(frames[10][131].meter, 1);
    EXPECT_EQ(colourOf(frames[0][0]), kMode) << "single colour keeps the mode colour";
}

TEST_F(KeyMeter, SlowPressesKeepTheBarLow) {
    setKeyboard({12, kMode, kBackground, 0});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(0, 0), 0);
    runKeyboardFrames(6);  // the top row fades to 105
    // At 105 the row is too faint for the press to add another; it is lit to 255 again and the
    // next frame takes off 25.
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(0, 0), 0);
    const KeyboardCells cells = runKeyboardFrame();
    expectRow(cells, 5, 230, 2);
    expectRow(cells, 4, 0, 0);
}

TEST_F(KeyMeter, MulticolourBarTakesThePaletteAndStopsAtSixRows) {
    setKeyboard({12, kMode, kBackground, 0, 1});
    // Presses with no frame between them find the outermost row at its starting level. The fifth
    // row starts at 255 - 80 = 175, which is still bright enough for the next press to add the
    // sixth.
    for (int press = 0; press < 8; ++press) {
        ASSERT_EQ(CVelmorHid_keyClickedSendXY(1, 1), 0);
    }
    const KeyboardCells cells = runKeyboardFrame();
    const LightColor palette[6] = {{255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {255, 0, 255}, {255, 0, 0}};
    for (int barRow = 0; barRow < 6; ++barRow) {
        const int gridRow = 5 - barRow;
        EXPECT_EQ(colourOf(at(cells, gridRow, 7)), palette[barRow]);
        expectRow(cells, gridRow, barRow == 5 ? 155 - 25 : 255 - 20 * barRow, 2);
    }
}

using SensingMeter = LightingTest;

TEST_F(SensingMeter, MeasuredLevelDrawsTheBar) {
    setKeyboard({102, kMode, kBackground, 0, 1});
    EXPECT_EQ(CVelmorHid_HardwareSensingStatus(3), 0);
    const KeyboardCells cells = runKeyboardFrame();
    EXPECT_EQ(colourOf(at(cells, 5, 0)), (LightColor{0, 255, 0}));
    EXPECT_EQ(colourOf(at(cells, 4, 0)), (LightColor{0, 255, 0}));
    EXPECT_EQ(colourOf(at(cells, 3, 0)), (LightColor{255, 255, 0}));
    expectRow(cells, 5, 255, 2);
    expectRow(cells, 4, 235, 2);
    expectRow(cells, 3, 215 - 25, 2);
    expectRow(cells, 2, 0, 0);
}

TEST_F(SensingMeter, PressesDoNotRaiseIt) {
    setKeyboard({102, kMode, kBackground, 1});
    EXPECT_EQ(CVelmorHid_keyClickedSendXY(0, 0), 0);
    for (const LightCell& cell : runKeyboardFrame()) {
        ASSERT_EQ(cell.level, 0);
    }
}

TEST_F(SensingMeter, LevelsOutsideTheBarAreClamped) {
    struct Case {
        int32_t level;
        int rows;
    };
    for (Case c : {Case{-4, 1}, Case{0, 1}, Case{6, 6}, Case{7, 6}, Case{1000, 6}}) {
        SCOPED_TRACE(c.level);
        setKeyboard({102, kMode, kBackground, 1});
        EXPECT_EQ(CVelmorHid_HardwareSensingStatus(c.level), 0);
        // Switching to a type without effect lets the frame report the bar as drawn, without the
        // 25 the meter effect would take from its outermost row.
        CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(record({kNoEffectType, kMode, kBackground, 1}));
        const KeyboardCells cells = runKeyboardFrame();
        for (int row = 0; row < kRows; ++row) {
            expectRow(cells, row, row < c.rows ? 255 - 20 * row : 0, row < c.rows ? 2 : 0);
        }
    }
}

// The bar is raised by the press rule, so a bright top row adds one: over a
// static board at full level, level 2 lights three rows.
TEST_F(SensingMeter, DrawsOverAnyEffectByThePressRule) {
    setKeyboard({0, kMode, kBackground, 1});
    EXPECT_EQ(CVelmorHid_HardwareSensingStatus(2), 0);
    const KeyboardCells cells = runKeyboardFrame();
    expectRow(cells, 0, 255, 2);
    expectRow(cells, 1, 235, 2);
    // The static effect does not sink the bar, so row 2 stays at 255 - 40 = 215; row 3 with phase
    // 0 is untouched board.
    expectRow(cells, 2, 215, 2);
    expectRow(cells, 3, 255, 0);
}

}  // namespace
}  // namespace lighting_test
