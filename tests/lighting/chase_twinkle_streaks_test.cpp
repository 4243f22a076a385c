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
        if (runs.empty() || runs.back().cell != head) {
            runs.push_back({head, 0});
        }
        ++runs.back().frames;
    }
    return runs;
}

// The serpentine of a 61-key board: rows 1-5, 15 wide.
int chain61(int index) {
    const int row = index / 15;
    const int offset = index % 15;
    return (1 + row) * kColumns + (row % 2 == 0 ? offset : 14 - offset);
}

using LedChase = LightingTest;

TEST_F(LedChase, RunsTheSerpentineOfA61KeyBoardAndStartsOver) {
    setKeyboard({kLedChase, kMode, kBackground, 0}, 61);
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
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        const int expected = runs[i].cell > runs[i - 1].cell ? 4 : 5;
        ASSERT_EQ(runs[i].frames, expected) << "run " << i;
    }
}

TEST_F(LedChase, DirectionOneRunsBackwardsFromTheChainsEnd) {
    setKeyboard({kLedChase, kMode, kBackground, 1}, 104);
    const std::vector<HeadRun> runs = headRuns(20);
    ASSERT_GE(runs.size(), 3u);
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
    const LightCell& flashed = at(frames[2], 1, 18);
    EXPECT_EQ(flashed.step, 7);
    EXPECT_EQ(flashed.level, 4);
    EXPECT_EQ(colourOf(flashed), (LightColor{255, 255, 255}));
}

using RowStreaks = LightingTest;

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
    EXPECT_EQ(watch.untilSomethingLights(10), (CellSet{{0, 20}}));
    const LightCell& struck = at(watch.cells(), 0, 20);
    EXPECT_EQ(colourOf(struck), kStrike);
    EXPECT_EQ(struck.step, 9);
}

}  // namespace
}  // namespace lighting_test
