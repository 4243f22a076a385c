// The frame callback receives the engine's own cells and may write them; the
// next frames must cope with whatever it wrote.
#include <climits>

#include "lighting/frame_runner.h"

namespace lighting_test {
namespace {

using ApplicationWrites = LightingTest;

int writeStepsOffThePalette(LightCell* cells) {
    for (int i = 0; i < kKeyboardCells; ++i) {
        cells[i].step = 1001;
        cells[i].phase = 1;
        cells[i].level = 250;
    }
    return 0;
}

TEST_F(ApplicationWrites, StepsOffThePaletteTakeNoPaletteColour) {
    Config config;
    config.type = 6;  // multicolour reactive key: palette stepping on every ramp end
    config.modeType = 1;
    setKeyboard(config);
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(2, 5), 0);
    CVelmorHid_keyboardLightColorRuning(writeStepsOffThePalette);
    KeyboardCells before = runKeyboardFrame();
    std::vector<KeyboardCells> frames = runKeyboardFrames(400);
    for (int i = 0; i < kKeyboardCells; ++i) {
        EXPECT_EQ(colourOf(frames.back()[i]), colourOf(before[i])) << "cell " << i;
        LightColor mixed = CVelmorHid_lightColorMix(i / kColumns, i % kColumns);
        EXPECT_GE(mixed.red, 0);
        EXPECT_LE(mixed.red, 255);
    }
}

// The lowest step the application can write into a cell: counting it down
// wraps round to the highest, off the palette, and the cell carries on.
template <int N>
int writeLowestStep(LightCell* cells) {
    for (int i = 0; i < N; ++i) {
        cells[i].step = INT_MIN;
        cells[i].phase = 1;
        cells[i].level = 255;
    }
    return 0;
}

using LowestStep = LightingTest;

TEST_F(LowestStep, PaletteSteppingCellsWrapRound) {
    for (int32_t type : {5, 6, 11, 15}) {
        SCOPED_TRACE(type);
        setKeyboard({type, {1, 2, 3}, {4, 5, 6}, 0, 1});
        CVelmorHid_keyboardLightColorRuning(writeLowestStep<kKeyboardCells>);
        const KeyboardCells cells = runKeyboardFrame();
        EXPECT_EQ(at(cells, 3, 3).step, INT_MAX);
        EXPECT_EQ(at(cells, 3, 3).phase, 2) << "turned at the ramp's end";
    }

    CVelmorHid_SetSideColorInfoDataStu(record({3, {1, 2, 3}, {4, 5, 6}, 0, 1}), 0, {0, 0, 0, 0});
    CVelmorHid_sideLightColorRuning(writeLowestStep<kSideCells>);
    EXPECT_EQ(runSideFrame()[2].step, INT_MAX) << "the side collision's palette too";
}

// Twinkle's first flash, on the second frame, moves a cell one step down.
TEST_F(LowestStep, TwinkleFlashWrapsRound) {
    setKeyboard({9, {1, 2, 3}, {4, 5, 6}, 0, 1});
    CVelmorHid_keyboardLightColorRuning(writeLowestStep<kKeyboardCells>);
    const LightCell flashed = at(runKeyboardFrame(), 1, 18);
    EXPECT_EQ(flashed.step, INT_MAX);
    EXPECT_EQ(colourOf(flashed), (LightColor{0, 0, 0})) << "a step off the palette shows black";
}

}  // namespace
}  // namespace lighting_test
