/*
 * Checks two keyboard effects, types 1 and 3, frame by frame through the library's exported calls.
 * Each test sets a configuration, records a run of frames and compares colour, level and phase
 * with values that follow from the ramp. Phase 1 marks a rising cell and phase 2 a falling one,
 * and frame n is element n - 1 of the recorded vector. The effect's state lives in the library, so
 * a later run goes on where the last one ended.
 */
#include <gtest/gtest.h>

#include "lighting/frame_runner.h"

namespace lighting_test {
namespace {

constexpr LightColor kRed = {255, 0, 0};
constexpr LightColor kYellow = {255, 255, 0};

// A failed ASSERT leaves only this helper, at the first bad cell; the calling test still goes on
// to its next check.
void expectAll(const KeyboardCells& cells, LightColor colour, int32_t level, int32_t phase) {
    for (int i = 0; i < kKeyboardCells; ++i) {
        ASSERT_EQ(colourOf(cells[i]), colour) << "cell " << i;
        ASSERT_EQ(cells[i].level, level) << "cell " << i;
        ASSERT_EQ(cells[i].phase, phase) << "cell " << i;
    }
}

// Cell 0 is the first to go dark: it starts the pause, and the cells after it
// are left at level 1 for that frame.
void expectPauseStarted(const KeyboardCells& cells, LightColor colour) {
    EXPECT_EQ(cells[0].level, 0);
    EXPECT_EQ(cells[0].phase, 1);
    for (int i = 1; i < kKeyboardCells; ++i) {
        ASSERT_EQ(cells[i].level, 1) << "cell " << i;
        ASSERT_EQ(cells[i].phase, 2) << "cell " << i;
        ASSERT_EQ(colourOf(cells[i]), colour) << "cell " << i;
    }
}

using Breathing = LightingTest;

TEST_F(Breathing, FadesOutPausesSevenFramesAndFadesInTheNextColour) {
    const LightColor mode = {200, 0, 0};
    const LightColor background = {0, 0, 100};
    setKeyboard({1, mode, background});
    // The level falls by 2 a frame: 253 on frame 1, 1 on frame 127, 0 on frame 128. The pause
    // covers frames 128 to 134, the new colour starts at 0 on frame 135, and 128 rising steps cap
    // it at 255 on frame 263. The second fall goes dark on 263 + 128 = 391.
    const std::vector<KeyboardCells> frames = runKeyboardFrames(398);
    auto frame = [&](int n) -> const KeyboardCells& { return frames[n - 1]; };

    expectAll(frame(1), mode, 253, 2);
    expectAll(frame(127), mode, 1, 2);
    expectPauseStarted(frame(128), mode);
    expectPauseStarted(frame(134), mode);
    expectAll(frame(135), background, 0, 1);
    expectAll(frame(136), background, 2, 1);
    expectAll(frame(263), background, 255, 2);
    expectPauseStarted(frame(391), background);
    expectPauseStarted(frame(397), background);
    expectAll(frame(398), mode, 0, 1);
}

TEST_F(Breathing, BlackBackgroundRepeatsTheModeColour) {
    const LightColor mode = {0, 80, 160};
    setKeyboard({1, mode, {0, 0, 0}});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(135);
    expectPauseStarted(frames[127], mode);
    expectAll(frames[134], mode, 0, 1);
}

TEST_F(Breathing, MulticolourStartsRedAndFadesInYellow) {
    // With the last field set, the two configured colours show up in no frame checked here; the
    // colours come from a fixed sequence.
    setKeyboard({1, {1, 2, 3}, {4, 5, 6}, 0, 1});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(136);
    expectAll(frames[0], kRed, 253, 2);
    expectPauseStarted(frames[127], kRed);
    expectAll(frames[134], kYellow, 0, 1);
    expectAll(frames[135], kYellow, 2, 1);
}

// Each later colour fades in 263 frames after the one before it.
TEST_F(Breathing, MulticolourRunsThroughSevenColoursAndStartsOver) {
    setKeyboard({1, {250, 100, 0}, {0, 40, 200}, 0, 1});
    const LightColor order[] = {kYellow,       {0, 255, 0},     {0, 255, 255}, {0, 0, 255},
                                {255, 0, 255}, {255, 255, 255}, kRed};
    // Frame 135 is the first frame after the pause. A period is 128 frames up, 128 down and 7 of
    // pause, so each further run of 263 stops at the same point of the next colour.
    KeyboardCells cells = runKeyboardFrames(135).back();
    for (const LightColor& colour : order) {
        expectAll(cells, colour, 0, 1);
        cells = runKeyboardFrames(263).back();
    }
}

class Pulse : public LightingTest {
protected:
    // The breathing set-up clears the pause that pulse shares with it.
    void startPulse(const Config& config) {
        setKeyboard({1});
        setKeyboard(config);
    }
};

TEST_F(Pulse, SingleColourPauseIsCountedInCellVisits) {
    const LightColor mode = {0, 0, 255};
    startPulse({3, mode});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(513);
    expectAll(frames[0], mode, 1, 1);
    expectAll(frames[255], mode, 255, 2);
    expectAll(frames[510], mode, 0, 2);

    // At the dark end every seventh cell turns; the six after it wait.
    const KeyboardCells& turned = frames[511];
    for (int i = 0; i < kKeyboardCells; ++i) {
        ASSERT_EQ(turned[i].level, 0);
        ASSERT_EQ(turned[i].phase, i % 7 == 0 ? 1 : 2) << "cell " << i;
    }
    // The next pass: rising cells climb unless a pause holds them.
    const KeyboardCells& next = frames[512];
    EXPECT_EQ(next[0].level, 0) << "the pause begun by cell 126 still holds cell 0";
    EXPECT_EQ(next[1].phase, 1) << "cell 1 turns and starts the next pause";
    EXPECT_EQ(next[1].level, 0);
    EXPECT_EQ(next[7].level, 0) << "cell 7 is held by the pause of cell 1";
    EXPECT_EQ(next[8].phase, 1);
}

TEST_F(Pulse, InheritsAPauseThatBreathingStarted) {
    setKeyboard({1, {9, 9, 9}});
    runKeyboardFrames(128);  // breathing's first cell went dark: pause on
    // Switches type without startPulse, so the pause is still on. It is used up one cell at a time
    // within a single frame: cells 0 to 6 stay at 0 and the others rise to 1.
    CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(record({3, {9, 9, 9}}));
    const KeyboardCells cells = runKeyboardFrame();
    for (int i = 0; i < kKeyboardCells; ++i) {
        ASSERT_EQ(cells[i].level, i < 7 ? 0 : 1) << "cell " << i;
    }
}

TEST_F(Pulse, MulticolourCyclesForwardWhateverTheDirection) {
    for (int32_t direction : {0, 1}) {
        SCOPED_TRACE(direction);
        startPulse({3, {}, {}, direction, 1});
        // Green climbs from pure red by 6 a frame, and 43 * 6 = 258 is capped at 255 on frame 43.
        // Red then falls at the same rate and reaches 0 on frame 86.
        const std::vector<KeyboardCells> frames = runKeyboardFrames(86);
        expectAll(frames[0], {255, 6, 0}, 255, 0);
        expectAll(frames[42], kYellow, 255, 0);
        expectAll(frames[43], {249, 255, 0}, 255, 0);
        expectAll(frames[85], {0, 255, 0}, 255, 0);
    }
}

}  // namespace
}  // namespace lighting_test
