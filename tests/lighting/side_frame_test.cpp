/*
 * Steps the side strip's effects frame by frame and checks which cells they set up, change or
 * leave alone. setSide starts an effect with a configuration and a LED list, and runSideFrame
 * advances it and returns the cells. The last argument of setKeyboard switches the side light: on,
 * the frames animate; off, they hand back the cells as the set-up left them. Tests that ask which
 * cells a frame writes first plant marker values through the callback, then look at the frame
 * after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <set>
#include <vector>

#include "lighting/cell_watch.h"

namespace lighting_test {
namespace {

constexpr LightColor kMode = {200, 100, 0};
constexpr LightColor kBackground = {0, 40, 80};
constexpr LightColor kBlack = {0, 0, 0};

// Values for the configuration's type field. 6 is left free and serves below as the unknown type.
enum SideType { kStatic = 0, kBreathing = 1, kWave = 2, kCollision = 3, kPulse = 4, kOff = 5 };

// For breathing the list's length decides which cells run, not its values: a list of zeros
// animates its cells too.
std::list<int32_t> ledList(int count, int32_t value = 1) { return std::list<int32_t>(count, value); }

// Marks every side cell through the callback, as an application may.
int scribble(LightCell* cells) {
    // The callback gets the effect's own cells, so these values are what the next frame starts
    // from. A cell that still holds them after that frame was not written by it.
    for (int i = 0; i < kSideCells; ++i) {
        cells[i].level = 7;
        cells[i].phase = 1;
        cells[i].step = 3;
    }
    return 0;
}

// The side cells as the set-up left them: read with the side light off.
SideCells sideSetUpCells(const Config& config, std::list<int32_t> leds, const char* model = "") {
    // The keyboard call goes first: it turns the side light off and names the model, which the
    // wave's set-up looks up.
    setKeyboard({0, kMode, kBackground}, 104, model, false);
    setSide(config, std::move(leds));
    return runSideFrame();
}

class SideLight : public LightingTest {
protected:
    void SetUp() override {
        LightingTest::SetUp();
        setKeyboard({0, kMode, kBackground}, 104, "", true);
    }
};

TEST_F(SideLight, StaticSetUpFillsAllSixtyCells) {
    const SideCells cells = sideSetUpCells({kStatic, kMode, kBackground}, ledList(12));
    for (const LightCell& cell : cells) {
        ASSERT_EQ(colourOf(cell), kMode);
        ASSERT_EQ(cell.level, 255);
        ASSERT_EQ(cell.phase, 0);
    }
}

// Every side effect's frame touches only the cells that have a list entry.
TEST_F(SideLight, FramesTouchOnlyListedCells) {
    for (int type : {kStatic, kBreathing, kWave, kCollision, kPulse, kOff}) {
        for (int32_t modeType : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "type " << type << " mode type " << modeType);
            setSide({type, kMode, kBackground, 0, modeType}, ledList(12));
            // The callback runs after this frame's step, so the markers survive until the next
            // frame, whose result is read below.
            CVelmorHid_sideLightColorRuning(&scribble);
            const SideCells cells = runSideFrame();
            for (int i = 12; i < kSideCells; ++i) {
                ASSERT_EQ(cells[i].level, 7) << "cell " << i;
                ASSERT_EQ(cells[i].step, 3) << "cell " << i;
            }
        }
    }
}

TEST_F(SideLight, StaticAndOffFramesRestoreTheirCells) {
    setSide({kStatic, kMode, kBackground}, ledList(12));
    CVelmorHid_sideLightColorRuning(&scribble);
    SideCells cells = runSideFrame();
    EXPECT_EQ(cells[11].level, 255);
    EXPECT_EQ(cells[11].phase, 0);
    EXPECT_EQ(cells[11].step, 0);
    EXPECT_EQ(colourOf(cells[11]), kMode);

    setSide({kOff, kMode, kBackground}, ledList(12));
    // Cell 40 has no list entry, yet it is black: the set-up clears the whole strip, while later
    // frames restore listed cells.
    EXPECT_EQ(colourOf(runSideFrame()[40]), kBlack);
    CVelmorHid_sideLightColorRuning(&scribble);
    cells = runSideFrame();
    EXPECT_EQ(colourOf(cells[0]), kBlack);
    EXPECT_EQ(cells[0].level, 255);
    EXPECT_EQ(cells[0].phase, 0);
}

TEST_F(SideLight, SwitchedOffTheCallbackSeesUnchangedCells) {
    for (int type : {kStatic, kBreathing, kWave, kCollision, kPulse, kOff}) {
        SCOPED_TRACE(::testing::Message() << "type " << type);
        const SideCells before = sideSetUpCells({type, kMode, kBackground}, ledList(20));
        const std::vector<SideCells> frames = runSideFrames(5);
        // Without this check an empty result would skip the loop and pass.
        ASSERT_EQ(frames.size(), 5u);
        for (const SideCells& cells : frames) {
            // Comparing bytes covers the second colour and the step as well as the colour, level
            // and phase.
            ASSERT_EQ(std::memcmp(cells.data(), before.data(), sizeof before), 0);
        }
    }
}

TEST_F(SideLight, AnUnknownTypeKeepsTheCells) {
    setSide({kStatic, kMode, kBackground}, ledList(8));
    // The colours are swapped here, so a set-up that ran for the unknown type would show as
    // kBackground in cell 0.
    setSide({6, kBackground, kMode}, ledList(8));
    for (const SideCells& cells : runSideFrames(3)) {
        EXPECT_EQ(colourOf(cells[0]), kMode);
        EXPECT_EQ(cells[0].level, 255);
    }
}

TEST_F(SideLight, AnEmptyListAnimatesNothing) {
    setSide({kPulse, kMode, kBackground}, {});
    const SideCells first = runSideFrame();
    EXPECT_EQ(first[0].level, 0);
    EXPECT_EQ(colourOf(first[59]), kMode);
    // Sends the configuration again without a list. The list stays empty, so the level stays at 0
    // where a listed pulse cell would have risen.
    CVelmorHid_SetSideColorInfoDataStuHaveChanged(record({kPulse, kMode, kBackground}));
    EXPECT_EQ(runSideFrames(3).back()[0].level, 0);
}

// Red fades out in 128 frames, the strip stays dark for 7, then yellow
// fades in; every listed cell turns in the frame that starts the pause.
TEST_F(SideLight, BreathingRunsThroughTheHues) {
    setSide({kBreathing, kMode, kBackground, 0, 1}, ledList(5));
    // The level falls by 2 a frame, from 253 in frames[0] to 0 in frames[127]. Seven frames later,
    // at index 134, the hue changes while the level is still 0, and index 135 begins the rise with
    // 2.
    const std::vector<SideCells> frames = runSideFrames(136);
    EXPECT_EQ(colourOf(frames[0][4]), (LightColor{255, 0, 0}));
    EXPECT_EQ(frames[0][4].level, 253);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(frames[127][i].level, 0);
        EXPECT_EQ(frames[127][i].phase, 1);
    }
    EXPECT_EQ(colourOf(frames[133][0]), (LightColor{255, 0, 0}));
    EXPECT_EQ(colourOf(frames[134][0]), (LightColor{255, 255, 0}));
    EXPECT_EQ(frames[134][0].level, 0);
    EXPECT_EQ(frames[135][0].level, 2);
}

// The side pulse waits while the keyboard's breathing pauses: the pause
// counter counts the side cells' visits too.
TEST_F(SideLight, PulseSharesTheKeyboardsPause) {
    setSide({kPulse, kMode, kBackground}, ledList(3));
    EXPECT_EQ(runSideFrame()[0].level, 1);

    // Set up again so that the cells start from 0 and not from the level just reached.
    setSide({kPulse, kMode, kBackground}, ledList(3));
    setKeyboard({1, kMode, kBackground}, 104, "", true);
    runKeyboardFrames(128);  // the keyboard's cells reach the dark end: pause
    // Three listed cells make three visits a frame. Two frames use up six, cell 0 of the third
    // frame is the seventh, and cells 1 and 2 of that same frame can already rise to 1.
    const std::vector<SideCells> frames = runSideFrames(3);
    EXPECT_EQ(frames[0][0].level, 0);
    EXPECT_EQ(frames[1][2].level, 0);
    EXPECT_EQ(frames[2][0].level, 0);  // the seventh visit ends the pause
    EXPECT_EQ(frames[2][1].level, 1);
    EXPECT_EQ(frames[2][2].level, 1);
}

TEST_F(SideLight, MulticolourPulseWalksTheWheel) {
    setSide({kPulse, kMode, kBackground, 0, 1}, ledList(3));
    const SideCells cells = runSideFrames(2).back();
    EXPECT_EQ(colourOf(cells[2]), (LightColor{255, 12, 0}));
    // The level reads 255 throughout the strip's listed end: the multicolour pulse moves the hue,
    // not the brightness.
    EXPECT_EQ(cells[2].level, 255);
}

// The side list holds the side configuration's colours, not the keyboard's.
TEST_F(SideLight, SingleColourBreathingAlternatesModeAndBackground) {
    const LightColor sideMode = {10, 20, 30};
    const LightColor sideBackground = {0, 0, 90};
    for (LightColor background : {sideBackground, LightColor{0, 0, 0}}) {
        setSide({kBreathing, sideMode, background}, std::list<int32_t>(4, 0));
        // Fade-out and pause take 128 + 7 frames, so the second colour arrives at index 134. A
        // rise, a fall and another pause add 128 + 128 + 7 = 263, which gives index 397.
        const std::vector<SideCells> frames = runSideFrames(398);
        // A black background counts as no second colour, and the mode colour is used again.
        const LightColor second = background == sideBackground ? sideBackground : sideMode;
        EXPECT_EQ(colourOf(frames[0][3]), sideMode);
        EXPECT_EQ(colourOf(frames[134][3]), second);
        EXPECT_EQ(frames[134][3].level, 0);
        EXPECT_EQ(colourOf(frames[397][3]), sideMode) << "and back to the first colour";
        EXPECT_EQ(colourOf(frames[397][4]), sideMode) << "an unlisted cell keeps its set-up colour";
    }
}

// Every set-up but the wave's fills all 60 cells, whatever the list's length;
// the wave's sets up only the listed cells.
TEST_F(SideLight, TemplateSetUpsFillTheWholeStrip) {
    struct Case {
        int32_t type;
        LightColor colour;
        int32_t level;
        int32_t phase;
    };
    const Case cases[] = {{0, kMode, 255, 0},  {1, kMode, 255, 2},         {3, kMode, 0, 0},
                          {4, kMode, 0, 1},    {5, {0, 0, 0}, 255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Two entries leave cell 59 far outside the list, so its values can come from a full-strip
        // set-up alone.
        const SideCells cells = sideSetUpCells({c.type, kMode, kBackground}, {1, 1}, "Tarvel 61");
        EXPECT_EQ(colourOf(cells[59]), c.colour);
        EXPECT_EQ(cells[59].level, c.level);
        EXPECT_EQ(cells[59].phase, c.phase);
    }
    const SideCells wave = sideSetUpCells({kWave, kMode, kBackground}, {1, 1}, "Tarvel 61");
    // Cell 2 has no list entry, so the wave passes over it. It reads black at 255, like the type 5
    // row that ends the loop above.
    EXPECT_EQ(colourOf(wave[2]), (LightColor{0, 0, 0})) << "left as sideOff set it up";
    EXPECT_EQ(wave[2].level, 255);
    EXPECT_EQ(wave[1].level, 29);
}

}  // namespace
}  // namespace lighting_test
