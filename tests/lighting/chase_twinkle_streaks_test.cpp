/*
 * Checks which cells three keyboard effects light, in what order and on which frame. The chase
 * tests follow a single moving head along a serpentine chain of cells, the twinkle tests follow
 * flashes that come every second frame in a fixed order, and the streak tests follow lights that
 * cross the rows on a tick every sixth frame. Recorded frames count from 0, so frame n is frames[n
 * - 1]. Single-colour chase tests find the head by its step value, while multicolour tests read
 * step as a palette position that counts down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lighting/cell_watch.h"

namespace lighting_test {
namespace {

constexpr LightColor kMode = {0, 200, 0};
constexpr LightColor kBackground = {40, 0, 0};
constexpr LightColor kStrike = {255, 127, 0};

// The single-colour head is the one cell on step 1.
int headOf(const KeyboardCells& cells) {
    int head = -1;
    for (int i = 0; i < kKeyboardCells; ++i) {
        if (cells[i].step == 1) {
            // EXPECT is used because a failing ASSERT returns void and does not compile in a
            // function with a result. If there are two heads, the one with the higher index is
            // returned.
            EXPECT_EQ(head, -1) << "two heads";
            head = i;
        }
    }
    return head;
}

struct HeadRun {
    int cell;
    int frames;
};

// The head's cells in order, with the frames it stayed on each.
std::vector<HeadRun> headRuns(int frames) {
    std::vector<HeadRun> runs;
    for (const KeyboardCells& cells : runKeyboardFrames(frames)) {
        const int head = headOf(cells);
        // A frame without a head gives a run of its own with cell -1, so a gap shows up as a wrong
        // cell instead of being skipped.
        if (runs.empty() || runs.back().cell != head) {
            runs.push_back({head, 0});
        }
        ++runs.back().frames;
    }
    return runs;
}

// The serpentine of a 61-key board: rows 1-5, 15 wide.
int chain61(int index) {
    // Even chain rows run left to right and odd ones right to left, starting on grid row 1. Index
    // 16 is chain row 1, offset 1, which gives grid row 2, column 14 - 1 = 13.
    const int row = index / 15;
    const int offset = index % 15;
    return (1 + row) * kColumns + (row % 2 == 0 ? offset : 14 - offset);
}

int cellOf(int row, int column) { return row * kColumns + column; }

// The cells the single-colour head (the one cell on step 1) visits, in order.
std::vector<int> headCells(int frames) {
    std::vector<int> cells;
    for (const KeyboardCells& frame : runKeyboardFrames(frames)) {
        for (int i = 0; i < kKeyboardCells; ++i) {
            // Unlike headRuns, this drops frames without a head and keeps no durations, so it
            // suits tests that look at the path alone.
            if (frame[i].step == 1 && (cells.empty() || cells.back() != i)) {
                cells.push_back(i);
            }
        }
    }
    return cells;
}

using LedChase = LightingTest;

TEST_F(LedChase, RunsTheSerpentineOfA61KeyBoardAndStartsOver) {
    setKeyboard({kLedChase, kMode, kBackground, 0}, 61);
    // The head stays at most five frames on a cell, so 80 * 5 frames are enough for the 75 cells
    // of the chain and the start of a second round.
    const std::vector<HeadRun> runs = headRuns(80 * 5);
    ASSERT_GE(runs.size(), 77u);
    EXPECT_EQ(runs[0].cell, 1 * kColumns + 0);
    for (int index = 0; index <= 74; ++index) {
        ASSERT_EQ(runs[index].cell, chain61(index)) << "chain index " << index;
    }
    EXPECT_EQ(runs[75].cell, chain61(0));
    EXPECT_EQ(runs[16].cell, 2 * kColumns + 13);
    EXPECT_EQ(runs[74].cell, 5 * kColumns + 14);
}

// A head handled again in the pass that moved it there loses 5 at once.
TEST_F(LedChase, TheHeadStaysFourFramesOnALaterCellAndFiveOnAnEarlierOne) {
    setKeyboard({kLedChase, kMode, kBackground, 0}, 61);
    const std::vector<HeadRun> runs = headRuns(40 * 5);
    ASSERT_GE(runs.size(), 30u);
    EXPECT_EQ(runs[0].frames, 4);
    // The last run is left out because the recording may end in the middle of it; the first has no
    // predecessor to compare with and is checked above.
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        // Cells are handled in index order, so a head that moves to a higher index is met again in
        // the same pass and loses a frame there. Chain index 14 to 15 goes from cell 36 to 58 and
        // gives 4; index 15 to 16 goes from 58 to 57 and gives 5.
        const int expected = runs[i].cell > runs[i - 1].cell ? 4 : 5;
        ASSERT_EQ(runs[i].frames, expected) << "run " << i;
    }
}

TEST_F(LedChase, DirectionOneRunsBackwardsFromTheChainsEnd) {
    setKeyboard({kLedChase, kMode, kBackground, 1}, 104);
    const std::vector<HeadRun> runs = headRuns(20);
    ASSERT_GE(runs.size(), 3u);
    // Row 5 of the full-width chain runs right to left, so its end is column 0 and running
    // backwards moves the head to the right.
    EXPECT_EQ(runs[0].cell, 5 * kColumns + 0);
    EXPECT_EQ(runs[1].cell, 5 * kColumns + 1);
    EXPECT_EQ(runs[2].cell, 5 * kColumns + 2);
}

TEST_F(LedChase, MulticolourHeadStrikesTheNextCellAtTheTopOfItsRise) {
    setKeyboard({kLedChase, kMode, kBackground, 0, 1}, 104);
    const std::vector<KeyboardCells> frames = runKeyboardFrames(5);
    EXPECT_EQ(colourOf(at(frames[0], 0, 0)), kStrike);
    EXPECT_EQ(at(frames[0], 0, 1).phase, 0);
    const LightCell& next = at(frames[4], 0, 1);
    EXPECT_EQ(colourOf(next), kStrike);
    EXPECT_EQ(next.step, 9);
    EXPECT_EQ(next.phase, 1);
    EXPECT_EQ(at(frames[4], 0, 0).step, 8);
}

TEST_F(LedChase, DirectionOneOnA61KeyBoardStartsAtTheChainsEnd) {
    setKeyboard({kLedChase, kMode, kBackground, 1}, 61);
    const std::vector<int> cells = headCells(80 * 5);
    ASSERT_GE(cells.size(), 77u);
    EXPECT_EQ(cells[0], cellOf(5, 14)) << "chain index 74";
    EXPECT_EQ(cells[1], cellOf(5, 13));
    EXPECT_EQ(cells[14], cellOf(5, 0));
    EXPECT_EQ(cells[15], cellOf(4, 0)) << "the serpentine turns at the row's end";
    EXPECT_EQ(cells[74], cellOf(1, 0)) << "chain index 0";
    EXPECT_EQ(cells[75], cellOf(5, 14)) << "then the chain's end again";
}

// A key count of no group keeps the LED count of the board before it and
// runs the full-width chain up to that count.
TEST_F(LedChase, AnUnlistedKeyCountRunsTheDefaultChainToTheKeptLedCount) {
    setKeyboard({kLedChase, kMode, kBackground, 0}, 87);
    setKeyboard({kLedChase, kMode, kBackground, 0}, 64);
    const std::vector<int> cells = headCells(120 * 5);
    ASSERT_GE(cells.size(), 110u);
    // Row 0 runs left to right and row 1 comes back from column 21. Index 107 is 4 * 22 + 19, and
    // row 4 runs left to right again, hence column 19.
    EXPECT_EQ(cells[21], cellOf(0, 21));
    EXPECT_EQ(cells[22], cellOf(1, 21));
    EXPECT_EQ(cells[107], cellOf(4, 19)) << "chain index 107, the LED count of an 87-key board";
    EXPECT_EQ(cells[108], cellOf(0, 0));
}

// The struck head pulses through the palette in 5-frame ramps and, on step 0,
// goes dark in the background colour.
TEST_F(LedChase, MulticolourCellEndsDarkInTheBackground) {
    setKeyboard({kLedChase, kMode, kBackground, 0, 1}, 104);
    const std::vector<KeyboardCells> frames = runKeyboardFrames(50);
    // The level moves by 60 a frame, so a ramp takes five frames: 60 on frame 1, capped at 255 on
    // frame 5, down to 0 on frame 10. Each ramp's end takes one off step, from 9 to 0 by frame 45;
    // the last fall passes 15 on frame 49 and ends idle.
    const CellOnFrame expected[] = {
        {1, kStrike, 60, 1, 9},          {5, kStrike, 255, 2, 8},         {10, {127, 255, 0}, 0, 1, 7},
        {40, {191, 0, 255}, 0, 1, 1},    {45, {191, 0, 255}, 255, 2, 0},  {49, {191, 0, 255}, 15, 2, 0},
        {50, kBackground, 0, 0, 0},
    };
    expectCellFrames(frames, 0, expected);

    setKeyboard({kLedChase, kMode, kBackground, 1, 1}, 104);
    // Copied by value, because the array returned by runKeyboardFrame is a temporary that is gone
    // after this statement.
    const LightCell start = runKeyboardFrame()[cellOf(5, 0)];
    EXPECT_EQ(colourOf(start), kStrike) << "direction 1 strikes chain index 131 first";
    EXPECT_EQ(start.level, 60);
}

using Twinkle = LightingTest;

TEST_F(Twinkle, TheFirstFlashIsOrderEntryOneOnTheSecondFrame) {
    setKeyboard({kTwinkle, kMode, kBackground});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(4);
    auto moving = [](const KeyboardCells& cells) {
        CellSet set;
        for (int i = 0; i < kKeyboardCells; ++i) {
            if (cells[i].phase != 0) {
                set.insert({i / kColumns, i % kColumns});
            }
        }
        return set;
    };
    EXPECT_EQ(moving(frames[0]), CellSet{});
    EXPECT_EQ(moving(frames[1]), (CellSet{{1, 18}}));
    EXPECT_EQ(at(frames[1], 1, 18).level, 1);
    EXPECT_EQ(moving(frames[3]), (CellSet{{1, 18}, {5, 2}}));
    EXPECT_EQ(at(frames[3], 1, 18).level, 9);
    EXPECT_EQ(colourOf(at(frames[3], 1, 18)), kMode);
}

// Cell (1, 18) starts on palette index 0; its flash moves it to 7, white.
TEST_F(Twinkle, MulticolourFlashMovesTheCellDownThePalette) {
    setKeyboard({kTwinkle, kMode, kBackground, 0, 1});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(3);
    EXPECT_EQ(colourOf(at(frames[0], 1, 18)), (LightColor{255, 0, 0}));
    // The palette position wraps below 0 to 7. A multicolour flash starts at level 0 on frame 2
    // and is at 4 one frame later, whereas the single-colour one starts at 1.
    const LightCell& flashed = at(frames[2], 1, 18);
    EXPECT_EQ(flashed.step, 7);
    EXPECT_EQ(flashed.level, 4);
    EXPECT_EQ(colourOf(flashed), (LightColor{255, 255, 255}));
}

// Trigger k comes on frame 2k and names order entry k mod 132: entry 0
// (code 42, cell (0, 7)) on frame 264, entry 1 again on frame 266.
TEST_F(Twinkle, OrderStartsOverAfterTheLastEntry) {
    setKeyboard({kTwinkle, kMode, kBackground, 0, 1});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(267);
    const LightCell& entryZero = at(frames[263], 0, 7);
    EXPECT_EQ(entryZero.phase, 1);
    EXPECT_EQ(entryZero.level, 0);
    EXPECT_EQ(entryZero.step, 4) << "start colour 5, one place down";
    EXPECT_EQ(at(frames[262], 0, 7).phase, 0) << "not triggered before";

    // Trigger 133 falls on frame 266, and 133 mod 132 is entry 1. The trigger changes step at
    // once, but the colour follows when the cell is next handled, so frame 266 still shows white.
    EXPECT_EQ(at(frames[265], 1, 18).step, 6) << "its second flash: 7, then 6";
    EXPECT_EQ(colourOf(at(frames[265], 1, 18)), (LightColor{255, 255, 255})) << "recoloured on the next frame";
    EXPECT_EQ(colourOf(at(frames[266], 1, 18)), (LightColor{255, 0, 255}));
    EXPECT_EQ(at(frames[266], 1, 18).level, 4);
}

TEST_F(Twinkle, SingleColourFlashRisesFromOneAndFallsToRest) {
    setKeyboard({kTwinkle, kMode, kBackground});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(130);
    struct Expected {
        int frame;
        int32_t level;
        int32_t phase;
    };
    // The level moves by 4 a frame: 1 + 63 * 4 = 253 on frame 65, capped at 255 on frame 66, where
    // the phase turns. Then 255 - 63 * 4 = 3 on frame 129, and the next step ends at 0 and idle.
    for (Expected e : {Expected{2, 1, 1}, Expected{65, 253, 1}, Expected{66, 255, 2}, Expected{129, 3, 2},
                       Expected{130, 0, 0}}) {
        const LightCell& cell = at(frames[e.frame - 1], 1, 18);
        EXPECT_EQ(cell.level, e.level) << "frame " << e.frame;
        EXPECT_EQ(cell.phase, e.phase) << "frame " << e.frame;
    }
}

using RowStreaks = LightingTest;

// The cells expected to light on one tick. Row r's column is (tick - 10 r) mod 22 once the row has
// started: tick 21 gives columns 21, 11 and 1 for rows 0 to 2, and tick 22 wraps row 0 to column
// 0.
struct StreakTick {
    int tick;
    CellSet struck;
};

// Row r's light enters the grid 10 r ticks after row 0's and crosses it in
// 22 ticks; a tick every sixth frame.
const StreakTick kStreakTicks[] = {
    {1, {{0, 1}}},
    {2, {{0, 2}}},
    {9, {{0, 9}}},
    {10, {{0, 10}, {1, 0}}},
    {21, {{0, 21}, {1, 11}, {2, 1}}},
    {22, {{0, 0}, {1, 12}, {2, 2}}},
    {23, {{0, 1}, {1, 13}, {2, 3}}},
};

TEST_F(RowStreaks, RowsRunStaggeredAcrossTheGrid) {
    setKeyboard({kRowStreaks, kMode, kBackground, 0});
    KeyboardWatch watch;
    size_t next = 0;
    for (int tick = 1; tick <= 23; ++tick) {
        const CellSet struck = watch.untilSomethingLights(10);
        ASSERT_EQ(watch.framesRun(), 6 * tick);
        // The table lists only some ticks and is read at next on every pass, so it must stay in
        // tick order and end on the loop's last tick; otherwise next would run past its end.
        if (kStreakTicks[next].tick == tick) {
            EXPECT_EQ(struck, kStreakTicks[next].struck) << "tick " << tick;
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(kStreakTicks));
}

TEST_F(RowStreaks, DirectionOneRunsFromTheRightEdge) {
    setKeyboard({kRowStreaks, kMode, kBackground, 1, 1});
    KeyboardWatch watch;
    // The mirror image of direction 0, whose first strike is column 1: 21 - 1 = 20.
    EXPECT_EQ(watch.untilSomethingLights(10), (CellSet{{0, 20}}));
    const LightCell& struck = at(watch.cells(), 0, 20);
    EXPECT_EQ(colourOf(struck), kStrike);
    EXPECT_EQ(struck.step, 9);
}

// 45 a frame against a period of 255: a tick on every sixth frame, the first
// striking (0, 1), the next (0, 2) ...
TEST_F(RowStreaks, MulticolourTicksEverySixthFrame) {
    setKeyboard({kRowStreaks, kMode, kBackground, 0, 1});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(18);
    for (int tick = 1; tick <= 3; ++tick) {
        SCOPED_TRACE(tick);
        // Frame 6 * tick - 1, just before the tick, must still show the cell idle; this pins the
        // strike to the exact frame.
        EXPECT_EQ(at(frames[6 * tick - 2], 0, tick).phase, 0);
        const LightCell& struck = at(frames[6 * tick - 1], 0, tick);
        EXPECT_EQ(colourOf(struck), kStrike);
        EXPECT_EQ(struck.level, 0);
        EXPECT_EQ(struck.phase, 1);
        EXPECT_EQ(struck.step, 9);
    }
}

}  // namespace
}  // namespace lighting_test
