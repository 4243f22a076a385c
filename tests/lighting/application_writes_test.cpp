// The frame callback receives the engine's own cells and may write them; the
// next frames must cope with whatever it wrote.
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

}  // namespace
}  // namespace lighting_test
