/*
 * Drives the keyboard's ripple effects through the exported calls and checks which cells light, in
 * what order and with what values. A test sets a mode with setKeyboard, reports a press with
 * CVelmorHid_keyClickedSendXY, then lets a KeyboardWatch run frames until the next group of cells
 * lights. Where the exact frame matters, runKeyboardFrames collects whole frames to index instead.
 * The effect's state sits behind those calls, not in the tests, so the mode has to be set before
 * the press, and the press made before any frames run.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "lighting/cell_watch.h"

namespace lighting_test {
namespace {

constexpr LightColor kMode = {200, 0, 0};
constexpr LightColor kBackground = {0, 0, 50};

using RippleColour = LightingTest;

// The second set-up uses type 0 instead of a ripple type. The press is still accepted, and the
// colour becomes full red rather than the configured mode colour, so callers can't read kMode back
// from here.
TEST_F(RippleColour, NoneAfterSetUpAndRedAfterAPressWithoutRipples) {
    setKeyboard({kRingRipple, kMode, kBackground});
    EXPECT_EQ(CVelmorHid_GetCurrentRippleLightColor(), (LightColor{0, 0, 0}));
    setKeyboard({0, kMode, kBackground});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(1, 1), 0);
    EXPECT_EQ(CVelmorHid_GetCurrentRippleLightColor(), (LightColor{255, 0, 0}));
}

TEST_F(RippleColour, APressPicksAColourOfThePaletteButWhite) {
    setKeyboard({kRingRipple, kMode, kBackground});
    // Twenty presses stay within the ripple table's capacity. Which colour a press picks is left
    // open; the checks exclude white and also black, the value a set-up leaves, which would mean
    // that nothing was picked.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(CVelmorHid_keyClickedSendXY(0, i), 0);
        const LightColor colour = CVelmorHid_GetCurrentRippleLightColor();
        EXPECT_NE(colour, (LightColor{255, 255, 255}));
        EXPECT_NE(colour, (LightColor{0, 0, 0}));
    }
}

// 21 presses without an advance: the first 20 start ripples, which all show
// at the first advance; the 21st is taken but starts none.
TEST_F(RippleColour, TheTableHoldsTwentyRipples) {
    setKeyboard({kBurstRipple, kMode, kBackground});
    CellSet started;
    for (int i = 0; i < 21; ++i) {
        // Rows run first, then the column moves on by 3: i = kRows gives (0, 3). The cells have to
        // differ, because `started` is a set and would merge repeated ones.
        const GridCell cell = {i % kRows, 3 * (i / kRows)};
        ASSERT_EQ(CVelmorHid_keyClickedSendXY(cell.first, cell.second), 0);
        if (i < 20) {
            started.insert(cell);
        }
    }
    KeyboardWatch watch;
    // The comparison is exact, so a lost ripple and an extra one from the last press both fail.
    EXPECT_EQ(watch.untilSomethingLights(), started);
}

using RowRipple = LightingTest;

TEST_F(RowRipple, OutwardRunsOneCellPerAdvanceToTheRowsEnd) {
    setKeyboard({kRowRipple, kMode, kBackground, 0});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(2, 0), 0);
    KeyboardWatch watch;
    for (int column = 0; column < kColumns; ++column) {
        ASSERT_EQ(watch.untilSomethingLights(), (CellSet{{2, column}})) << "column " << column;
        const LightCell& struck = at(watch.cells(), 2, column);
        EXPECT_EQ(colourOf(struck), kMode);
        // Accepts 248 and up, so a fall of up to 7 from full by the time the cells are read still
        // passes.
        EXPECT_GE(struck.level, 255 - 7);
        EXPECT_EQ(struck.phase, 2);
        EXPECT_EQ(struck.step, 1);
    }
    // The argument bounds the wait; an empty set means that nothing lit within it.
    EXPECT_EQ(watch.untilSomethingLights(100), CellSet{});
}

// Inward: from the far edge of the row back to the origin, both sides once
// the radius reaches the near edge.
TEST_F(RowRipple, InwardStartsAtTheFarEdgeAndEndsAtTheOrigin) {
    setKeyboard({kRowRipple, kMode, kBackground, 1});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(2, 5), 0);
    KeyboardWatch watch;
    for (int radius = 16; radius >= 0; --radius) {
        // With the origin in column 5, radius 16 gives column 21, radius 5 gives columns 10 and 0,
        // and radius 0 gives column 5 twice, which the set keeps once.
        CellSet expected = {{2, 5 + radius}};
        if (radius <= 5) {
            expected.insert({2, 5 - radius});
        }
        ASSERT_EQ(watch.untilSomethingLights(), expected) << "radius " << radius;
    }
    EXPECT_EQ(watch.untilSomethingLights(100), CellSet{});
}

TEST_F(RowRipple, MulticolourStrikesRiseThroughTheStepPalette) {
    setKeyboard({kRowRipple, kMode, kBackground, 0, 1});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(4, 10), 0);
    KeyboardWatch watch;
    ASSERT_EQ(watch.untilSomethingLights(), (CellSet{{4, 10}}));
    const LightCell& struck = at(watch.cells(), 4, 10);
    EXPECT_EQ(colourOf(struck), (LightColor{255, 127, 0}));
    EXPECT_EQ(struck.phase, 1);
    EXPECT_EQ(struck.step, 9);
    // Rising by 40 a frame, it turns after seven frames and takes the second
    // colour of step 8 (the colour keeps the strike colour until step 7).
    const std::vector<KeyboardCells> frames = runKeyboardFrames(14);
    // Points into `frames`, which is not changed afterwards, so the pointer stays valid. It stays
    // null if no frame reaches step 8, hence the assertion before it is used.
    const LightCell* turned = nullptr;
    // Searches for the first frame on step 8 instead of indexing it. Seven rises of 40 make 280,
    // past 255, so 14 frames leave ample room.
    for (const KeyboardCells& cells : frames) {
        if (at(cells, 4, 10).step == 8) {
            turned = &at(cells, 4, 10);
            break;
        }
    }
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->phase, 2);
    EXPECT_EQ((LightColor{turned->red2, turned->green2, turned->blue2}), (LightColor{255, 255, 0}));
}

using RingRipple = LightingTest;

// One expectation for all cells at the same distance, at the moment the front has reached
// `radius`.
struct RingCell {
    int radius;
    int distance;  // from the origin (0, 0)
    int32_t level;
    int32_t phase;
};

// Front rings hold 255; rings 5 and 6 fall from 255 and 205; rings 7-9 only
// light dark cells, so a cell that still glows keeps fading.
constexpr RingCell kRingCells[] = {
    {3, 0, 255, 0}, {3, 1, 255, 0}, {3, 2, 255, 0}, {3, 3, 255, 0}, {3, 4, 0, 0},
    {6, 0, 205, 2}, {6, 1, 255, 2}, {6, 2, 255, 0}, {6, 6, 255, 0}, {6, 7, 0, 0},
    {7, 0, 165, 2}, {7, 1, 205, 2}, {7, 2, 255, 2}, {7, 3, 255, 0},
};

TEST_F(RingRipple, RingsSpreadEveryFourthFrameAndFade) {
    setKeyboard({kRingRipple, kMode, kBackground, 0});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(0, 0), 0);
    KeyboardWatch watch;
    ASSERT_EQ(watch.untilSomethingLights(), (CellSet{{0, 0}}));
    // Ring 0 has already lit, so these frames begin after it; 28 is 7 radii of 4 frames.
    std::vector<KeyboardCells> frames = runKeyboardFrames(28);
    for (const RingCell& expected : kRingCells) {
        SCOPED_TRACE(::testing::Message() << "radius " << expected.radius << " distance " << expected.distance);
        // Radius 3 reads frames[11], radius 6 frames[23] and radius 7 frames[27], the last one
        // collected.
        const KeyboardCells& cells = frames[4 * expected.radius - 1];
        for (int i = 0; i < kKeyboardCells; ++i) {
            const int row = i / kColumns;
            const int column = i % kColumns;
            // Distance is row plus column, so (1, 2) and (3, 0) both belong to distance 3. No
            // absolute values are needed because the origin is the corner.
            if (row + column != expected.distance) {
                continue;
            }
            ASSERT_EQ(cells[i].level, expected.level) << "cell " << row << ", " << column;
            ASSERT_EQ(cells[i].phase, expected.phase) << "cell " << row << ", " << column;
            // A cell at 255 in phase 0 is held. At 255 in phase 2 it is about to fade: distance 1
            // reads 255 at radius 6 and 205 at radius 7. The colour and step are checked for held
            // cells.
            if (expected.level == 255 && expected.phase == 0) {
                ASSERT_EQ(colourOf(cells[i]), kMode);
                ASSERT_EQ(cells[i].step, 19);  // the id of the first slot
            }
        }
    }
}

TEST_F(RingRipple, MulticolourRingsShowTheRippleColour) {
    setKeyboard({kRingRipple, kMode, kBackground, 0, 1});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(3, 11), 0);
    // The press chooses this colour, so the test reads it back instead of expecting a fixed one.
    const LightColor colour = CVelmorHid_GetCurrentRippleLightColor();
    KeyboardWatch watch;
    ASSERT_EQ(watch.untilSomethingLights(), (CellSet{{3, 11}}));
    EXPECT_EQ(colourOf(at(watch.cells(), 3, 11)), colour);
}

using BurstRipple = LightingTest;

struct BurstCase {
    GridCell origin;
    // With 0 the burst spreads over three stages; with 1 it ends after the origin.
    int32_t direction;
    std::vector<CellSet> stages;  // the cells of each advance, then nothing
};

// (3, 10) lies inside the grid; (3, 0) is one of the edge origins whose rings
// are listed cell by cell.
const BurstCase kBurstCases[] = {
    {{3, 10},
     0,
     {{{3, 10}},
      {{2, 9}, {2, 10}, {3, 9}, {3, 11}, {4, 9}, {4, 10}},
      {{1, 9}, {1, 10}, {1, 11}, {2, 8}, {2, 11}, {3, 8}, {3, 12}, {4, 8}, {4, 11}, {5, 8}, {5, 9}, {5, 10}}}},
    {{3, 0},
     0,
     {{{3, 0}}, {{2, 0}, {2, 1}, {3, 1}, {4, 0}}, {{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 1}, {5, 0}}}},
    {{3, 10}, 1, {{{3, 10}}}},
};

TEST_F(BurstRipple, StagesLightTheOriginThenTwoRings) {
    for (const BurstCase& burst : kBurstCases) {
        SCOPED_TRACE(::testing::Message() << "origin " << burst.origin.first << ", " << burst.origin.second
                                          << " direction " << burst.direction);
        setKeyboard({kBurstRipple, kMode, kBackground, burst.direction});
        ASSERT_EQ(CVelmorHid_keyClickedSendXY(burst.origin.first, burst.origin.second), 0);
        KeyboardWatch watch;
        for (size_t stage = 0; stage < burst.stages.size(); ++stage) {
            // A mismatch stops the test, since later stages would be compared out of step.
            ASSERT_EQ(watch.untilSomethingLights(), burst.stages[stage]) << "stage " << stage;
            for (const GridCell& cell : burst.stages[stage]) {
                const LightCell& lit = at(watch.cells(), cell.first, cell.second);
                EXPECT_EQ(lit.phase, 1);
                // The stages start at 0, 80 and 160. The origin counts as lit at level 0, so
                // lighting can't be judged by level alone.
                EXPECT_EQ(lit.level, 80 * static_cast<int32_t>(stage));
                EXPECT_EQ(colourOf(lit), kMode);
            }
        }
        EXPECT_EQ(watch.untilSomethingLights(60), CellSet{});
    }
}

TEST_F(BurstRipple, MulticolourStagesStrikeForPaletteStepping) {
    setKeyboard({kBurstRipple, kMode, kBackground, 0, 1});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(3, 10), 0);
    KeyboardWatch watch;
    ASSERT_EQ(watch.untilSomethingLights(), (CellSet{{3, 10}}));
    // A tick every sixth frame (6 x 45 > 255) paints the first ring.
    const std::vector<KeyboardCells> frames = runKeyboardFrames(6);
    // frames[4] is the fifth frame after the origin's: 5 x 45 = 225 has not passed 255, so the
    // ring is still idle.
    EXPECT_EQ(at(frames[4], 2, 9).phase, 0);
    for (const GridCell& cell : CellSet{{2, 9}, {2, 10}, {3, 9}, {3, 11}, {4, 9}, {4, 10}}) {
        const LightCell& struck = at(frames[5], cell.first, cell.second);
        EXPECT_EQ(colourOf(struck), (LightColor{255, 127, 0}));
        // Multicolour rings start from 0, unlike the single-colour first ring, which starts from
        // 80.
        EXPECT_EQ(struck.level, 0);
        EXPECT_EQ(struck.phase, 1);
        EXPECT_EQ(struck.step, 9);
    }
}

}  // namespace
}  // namespace lighting_test
