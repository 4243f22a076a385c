/*
 * Checks what an effect leaves in the light cells after a frame and which colour
 * CVelmorHid_lightColorMix derives from them. A test configures the board with setKeyboard,
 * presses a key if the effect needs one, advances frames through the callback and then asks for
 * the mixed colour. The mix reads the cells as the last frame or callback left them, so these
 * steps have to come in that order. Where a cell is partly faded, the expected colour is rebuilt
 * from the captured cell by expectedMix, which leaves only the choice of blending partner to the
 * test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "lighting/frame_runner.h"

namespace lighting_test {
namespace {

constexpr LightColor kWhite = {255, 255, 255};

LightColor mix(int row, int column) { return CVelmorHid_lightColorMix(row, column); }

// The mixing rule written out: level-weighted, divided by 256, truncated.
LightColor expectedMix(const LightCell& cell, LightColor back) {
    // The weights add up to 255 but the divisor is 256, so even a full-level cell comes out
    // slightly darker: 255 * 10 / 256 gives 9.
    auto channel = [&](int32_t c, int32_t b) { return (cell.level * c + (255 - cell.level) * b) / 256; };
    return {channel(cell.red, back.red), channel(cell.green, back.green), channel(cell.blue, back.blue)};
}

using KeyboardFrame = LightingTest;

TEST_F(KeyboardFrame, StaticEffectHoldsTheModeColourInEveryMode) {
    for (int32_t modeType : {0, 1}) {
        for (LightColor background : {LightColor{0, 0, 0}, LightColor{200, 100, 50}}) {
            SCOPED_TRACE(modeType);
            setKeyboard({0, {10, 20, 30}, background, 0, modeType});
            const std::vector<KeyboardCells> frames = runKeyboardFrames(3);
            for (const LightCell& cell : frames[2]) {
                EXPECT_EQ(colourOf(cell), (LightColor{10, 20, 30}));
                EXPECT_EQ(cell.level, 255);
                EXPECT_EQ(cell.phase, 0);
                EXPECT_EQ(cell.step, 0);
                EXPECT_EQ(cell.red2 | cell.green2 | cell.blue2 | cell.meter | cell.rippleStart, 0)
                    << "words the set-up does not name are zero";
            }
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) {
                    // At level 255 the background has weight 0, so both backgrounds must give the
                    // same result; 255 * 30 / 256 is 29.88 and truncates to 29.
                    ASSERT_EQ(mix(row, column), (LightColor{9, 19, 29}));
                }
            }
        }
    }
}

TEST_F(KeyboardFrame, DarkCellMixesToTheTruncatedBackground) {
    // No key is pressed, so the cell stays at level 0 and only the white background counts: 255 *
    // 255 / 256 truncates to 254.
    setKeyboard({6, {10, 20, 30}, kWhite});
    EXPECT_EQ(mix(3, 7), (LightColor{254, 254, 254}));
}

TEST_F(KeyboardFrame, TypeWithoutEffectKeepsTheCellsAndStillCallsBack) {
    setKeyboard({0, {1, 2, 3}});
    const KeyboardCells before = runKeyboardFrame();
    // Changing the record must not clear the grid, because the cells drawn by the static effect
    // are the reference for the next two frames.
    CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(record({kNoEffectType, {90, 90, 90}}));
    const std::vector<KeyboardCells> frames = runKeyboardFrames(2);
    ASSERT_EQ(frames.size(), 2u) << "one callback per frame";
    for (const KeyboardCells& frame : frames) {
        for (int i = 0; i < kKeyboardCells; ++i) {
            EXPECT_EQ(colourOf(frame[i]), colourOf(before[i]));
            EXPECT_EQ(frame[i].level, before[i].level);
        }
    }
}

TEST_F(KeyboardFrame, NullCallbackStillAdvancesTheEffect) {
    setKeyboard({1, {100, 0, 0}});
    CVelmorHid_keyboardLightColorRuning(nullptr);
    EXPECT_EQ(runKeyboardFrame()[0].level, 251) << "two steps of 2 from 255";
}

TEST_F(KeyboardFrame, MixOutsideTheGridIsBlack) {
    setKeyboard({0, kWhite, kWhite});
    // Row and column need their own bounds checks: {0, 22} would flatten to cell 22, which is row
    // 1, column 0, and INT_MIN would overflow if multiplied by the row width. White as both
    // colours makes a cell inside the grid mix to 254, so black cannot come from a real cell.
    const int outside[][2] = {{-1, 0}, {6, 0}, {0, -1}, {0, 22}, {INT_MIN, 0}, {0, INT_MAX}, {5, 22}};
    for (const auto& position : outside) {
        EXPECT_EQ(mix(position[0], position[1]), (LightColor{0, 0, 0})) << position[0] << ", " << position[1];
    }
}

// Multicolour palette-stepping effects blend an odd step against the next
// palette colour and an even one against its own; finished cells, and every
// single-colour cell, against the configured background.
TEST_F(KeyboardFrame, MulticolourReactiveMixesAgainstTheStepPalette) {
    const LightColor background = {10, 20, 30};
    setKeyboard({6, {}, background, 0, 1});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(2, 5), 0);
    // The strike frame shows level 255 and the next one takes off 14, which gives 241.
    KeyboardCells cells = runKeyboardFrames(2).back();
    ASSERT_EQ(at(cells, 2, 5).step, 8);
    ASSERT_EQ(at(cells, 2, 5).level, 241);
    EXPECT_EQ(mix(2, 5), expectedMix(at(cells, 2, 5), {255, 255, 0})) << "step 8 against entry 8";
    bool sawStep3 = false;
    for (int frame = 0; frame < 200 && !sawStep3; ++frame) {
        cells = runKeyboardFrame();
        if (at(cells, 2, 5).step == 3) {
            sawStep3 = true;
            EXPECT_EQ(mix(2, 5), expectedMix(at(cells, 2, 5), {0, 127, 255})) << "step 3 against entry 4";
        }
    }
    EXPECT_TRUE(sawStep3);

    for (int frame = 0; frame < 200 && at(cells, 2, 5).phase != 0; ++frame) {
        cells = runKeyboardFrame();
    }
    ASSERT_EQ(at(cells, 2, 5).step, 0);
    EXPECT_EQ(mix(2, 5), expectedMix(at(cells, 2, 5), background)) << "a finished cell mixes against the background";
}

TEST_F(KeyboardFrame, SingleColourReactiveAlwaysMixesAgainstTheBackground) {
    const LightColor background = {10, 20, 30};
    // Step 9 is odd, so this cell would pick a palette colour if the step alone decided.
    setKeyboard({6, {200, 0, 0}, background});
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(1, 1), 0);
    const KeyboardCells cells = runKeyboardFrame();
    ASSERT_EQ(at(cells, 1, 1).step, 9);
    EXPECT_EQ(mix(1, 1), expectedMix(at(cells, 1, 1), background));
}

// The effect types whose multicolour cells blend an odd step against the next
// step palette colour: 5, 6, 7, 11, 15 and 16. Every other effect, and every
// single-colour one, blends against the background.
constexpr LightColor kMode = {250, 100, 0};
constexpr LightColor kBackground = {0, 40, 200};

int writeCellZero(LightCell* cells) {
    cells[0].red = 100;
    cells[0].green = 50;
    cells[0].blue = 25;
    cells[0].level = 100;
    cells[0].step = 3;
    return 0;
}

LightCell writtenCell() {
    LightCell cell{};
    writeCellZero(&cell);
    return cell;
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
            // The callback writes into the live cells, so the mix afterwards sees step 3 and level
            // 100 whatever the effect drew. Over the background this gives {39, 43, 130}, over
            // step colour 4 {39, 96, 164}; green and blue tell the two apart.
            CVelmorHid_keyboardLightColorRuning(writeCellZero);
            const LightColor back = c.stepsThePalette && modeType != 0 ? stepColour4 : kBackground;
            EXPECT_EQ(mix(0, 0), expectedMix(writtenCell(), back));
        }
    }
}

}  // namespace
}  // namespace lighting_test
