// The whole-frame C forms against the application's own path: the frame
// export with its callback, then a colour per cell (CVelmorHid_lightColorMix
// for the keys, the level weighing for the side strip), frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "frame_runner.h"
#include "light_records.h"
#include "velmorSdk.h"

namespace lighting_test {
namespace {

// Shared by the keyboard and side runs. The latest press in the keyboard table is due before frame
// 40, so its effect still has 40 frames to play out.
constexpr int kFrames = 80;

using KeyboardColours = std::array<LightColor, kKeyboardCells>;
using SideColours = std::array<LightColor, kSideCells>;

// The presses due before a frame: frame number to (row, column).
using Presses = std::multimap<int, std::pair<int32_t, int32_t>>;

// The presses are kept apart from the config because they are replayed identically in both runs of
// a case; a case without any leaves the map empty.
struct KeyboardCase {
    const char* name;
    Config config;
    Presses presses;
};

// In a press list, {12, {1, 15}} means row 1, column 15, pressed just before frame 12. The
// reactiveKey case hits two opposite corners of the grid, (0, 0) and (5, 21), so the first and
// last cells are struck too.
const KeyboardCase kKeyboardCases[] = {
    {"staticLight", {VELMOR_EFFECT_STATIC_LIGHT, {10, 200, 30}, {0, 0, 40}}, {}},
    {"breathing multicolour", {VELMOR_EFFECT_BREATHING, {255, 0, 0}, {0, 0, 0}, 0, 1}, {}},
    {"gradientWave", {VELMOR_EFFECT_GRADIENT_WAVE, {0, 170, 255}, {0, 0, 0}, 3, 1}, {}},
    {"rowRipple multicolour, pressed", {kRowRipple, {255, 0, 0}, {0, 0, 40}, 0, 1}, {{0, {3, 8}}, {12, {1, 15}}, {26, {4, 4}}}},
    {"reactiveKey multicolour, pressed", {kReactiveKey, {255, 0, 0}, {20, 24, 60}, 0, 1}, {{2, {0, 0}}, {3, {5, 21}}, {40, {2, 10}}}},
    {"reactiveCross single colour, pressed", {kReactiveCross, {0, 255, 0}, {30, 0, 0}}, {{5, {3, 3}}}},
    {"ringRipple, pressed", {kRingRipple, {255, 255, 0}, {0, 0, 0}}, {{1, {2, 11}}, {30, {0, 21}}}},
    {"keyMeter, pressed", {VELMOR_EFFECT_KEY_METER, {255, 0, 255}, {0, 0, 0}}, {{1, {3, 8}}, {2, {3, 9}}, {3, {3, 10}}}},
};

// The application's path: presses, the frame export, then each cell's colour.
KeyboardColours mixedCells;
// Ignores the cells it is handed and asks the library for each colour by position, so it also
// works outside a callback, with a null argument. Results go to a global because the callback has
// no other way to pass them on. Cell (2, 10) lands at index 2 * 22 + 10 = 54.
int mixEveryCell(LightCell*) {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            mixedCells[row * kColumns + column] = CVelmorHid_lightColorMix(row, column);
        }
    }
    return 0;
}

// Sets the keyboard up afresh on each call, so two calls with the same case but different frame
// functions can be compared frame by frame.
std::vector<KeyboardColours> keyboardFrames(const KeyboardCase& c, const std::function<KeyboardColours()>& frame) {
    setKeyboard(c.config, 104, "VMTN104");
    std::vector<KeyboardColours> frames;
    for (int number = 0; number < kFrames; ++number) {
        // A multimap allows several presses before one frame; for a frame without presses the
        // range is empty and the loop does nothing.
        auto [first, last] = c.presses.equal_range(number);
        for (auto press = first; press != last; ++press) {
            CVelmorHid_keyClickedSendXY(press->second.first, press->second.second);
        }
        frames.push_back(frame());
    }
    return frames;
}

// Steps the effect by one frame; the callback has filled the global by the time the export
// returns, and the copy keeps that frame from being overwritten by the next.
KeyboardColours throughTheCallback() {
    CVelmorHid_keyboardLightColorRuning(mixEveryCell);
    return mixedCells;
}

// Uses EXPECT rather than ASSERT because a fatal assertion can't be used in a function that
// returns a value.
KeyboardColours throughTheForm() {
    KeyboardColours colours{};
    EXPECT_EQ(velmor_KeyboardFrame(colours.data(), kKeyboardCells), VELMOR_STATUS_OK);
    return colours;
}

class FrameForms : public LightingTest {};

// Compares each frame with the first, so a change that later reverts still counts: A, B, A moves,
// while A, A, A does not.
template <class Colours>
bool moves(const std::vector<Colours>& frames) {
    return std::any_of(frames.begin(), frames.end(), [&](const Colours& f) { return f != frames.front(); });
}

TEST_F(FrameForms, AKeyboardFrameInOneCallGivesTheColoursOfTheCallbackAndTheMix) {
    for (const KeyboardCase& c : kKeyboardCases) {
        SCOPED_TRACE(c.name);
        std::vector<KeyboardColours> expected = keyboardFrames(c, throughTheCallback);
        std::vector<KeyboardColours> given = keyboardFrames(c, throughTheForm);
        // Guards against two frozen runs agreeing with each other: only the static light may give
        // the same colours in all frames.
        EXPECT_EQ(moves(expected), c.config.type != VELMOR_EFFECT_STATIC_LIGHT) << "each frame is its own step";
        for (int number = 0; number < kFrames; ++number) {
            SCOPED_TRACE(number);
            ASSERT_EQ(given[number], expected[number]);
        }
    }
}

// The automatic ripples go on where they stopped at a new set-up, so their
// frames are checked against the mix of the cells the form left.
TEST_F(FrameForms, AKeyboardFrameOfAutomaticRipplesIsTheMixOfTheCellsItLeaves) {
    setKeyboard({kAutoRipple, {255, 255, 255}, {0, 10, 0}, 0, 1}, 104, "VMTN104");
    bool lit = false;
    for (int number = 0; number < kFrames; ++number) {
        SCOPED_TRACE(number);
        KeyboardColours given = throughTheForm();
        // Must come after the form: the form advances the effect, and the mix then reads the cells
        // as they stand. Going through the frame export here would advance the effect a second
        // time and compare different frames.
        mixEveryCell(nullptr);
        ASSERT_EQ(given, mixedCells);
        lit = lit || given != KeyboardColours{};
    }
    EXPECT_TRUE(lit);
}

// The LED count sizes the list given to the side set-up, while the model and the side light switch
// go in through the keyboard set-up.
struct SideCase {
    const char* name;
    Config config;
    int leds;
    const char* model;
    bool sideLightOn;
};

const SideCase kSideCases[] = {
    {"sideBreathing multicolour", {VELMOR_EFFECT_SIDE_BREATHING, {0, 0, 0}, {0, 0, 30}, 0, 1}, kSideCells, "", true},
    {"sidePulse, 12 LEDs", {VELMOR_EFFECT_SIDE_PULSE, {255, 128, 0}, {10, 10, 10}}, 12, "", true},
    {"sideWave", {VELMOR_EFFECT_SIDE_WAVE, {0, 255, 255}, {40, 0, 0}}, kSideCells, "VMTN104", true},
    {"sideBreathing, side light off", {VELMOR_EFFECT_SIDE_BREATHING, {255, 0, 0}, {0, 0, 0}}, kSideCells, "", false},
};

// What an application makes of the side cells: each weighed against the side
// background by its level.
LightColor sideBackground;
SideColours weighedCells;
// The weights add up to 255 but the sum is divided by 256 and truncated, so even full level falls
// just short of the colour: level 255 with colour 255 gives 65025 / 256 = 254. Level 128 with
// colour 255 over background 10 gives 33910 / 256 = 132.
int weighEveryCell(LightCell* cells) {
    for (int i = 0; i < kSideCells; ++i) {
        const LightCell& cell = cells[i];
        auto weigh = [&](int32_t colour, int32_t background) {
            return (cell.level * colour + (255 - cell.level) * background) / 256;
        };
        weighedCells[i] = {weigh(cell.red, sideBackground.red), weigh(cell.green, sideBackground.green),
                           weigh(cell.blue, sideBackground.blue)};
    }
    return 0;
}

// Gives the keyboard a type without an effect, since that set-up is needed only for the model and
// the side light switch.
std::vector<SideColours> sideFrames(const SideCase& c, const std::function<SideColours()>& frame) {
    Config dark;
    dark.type = kNoEffectType;
    CVelmorHid_SetKeyboardColorInfoDataStu(record(dark), 104, c.model, c.sideLightOn);
    ColorInfoDataStu side = record(c.config);
    side.ledKeyboardOrSide = 1;
    CVelmorHid_SetSideColorInfoDataStu(side, 0, std::list<int32_t>(static_cast<size_t>(c.leds), 1));
    // Has to be set before the first frame runs, because weighEveryCell reads it from the global.
    sideBackground = c.config.background;
    std::vector<SideColours> frames;
    for (int number = 0; number < kFrames; ++number) frames.push_back(frame());
    return frames;
}

SideColours sideThroughTheCallback() {
    CVelmorHid_sideLightColorRuning(weighEveryCell);
    return weighedCells;
}

SideColours sideThroughTheForm() {
    SideColours colours{};
    EXPECT_EQ(velmor_SideFrame(colours.data(), kSideCells), VELMOR_STATUS_OK);
    return colours;
}

TEST_F(FrameForms, ASideFrameInOneCallGivesTheColoursOfTheCallbackWeighedByLevel) {
    for (const SideCase& c : kSideCases) {
        SCOPED_TRACE(c.name);
        std::vector<SideColours> expected = sideFrames(c, sideThroughTheCallback);
        std::vector<SideColours> given = sideFrames(c, sideThroughTheForm);
        // With the side light off, all frames must equal the first; with it on, at least one must
        // differ.
        EXPECT_EQ(moves(expected), c.sideLightOn) << "the strip moves while switched on";
        for (int number = 0; number < kFrames; ++number) {
            SCOPED_TRACE(number);
            ASSERT_EQ(given[number], expected[number]);
        }
    }
}

// A refused call writes nothing and leaves the effect where it was: the next
// frame is the first one.
TEST_F(FrameForms, ANullOrShortArrayIsRefusedAndTheEffectDoesNotAdvance) {
    const Config breathing{VELMOR_EFFECT_BREATHING, {255, 0, 0}, {0, 0, 0}, 0, 1};
    setKeyboard(breathing);
    KeyboardColours first = throughTheForm();
    // Setting up again rewinds the effect after the reference frame was taken. The side strip gets
    // the same treatment below, so both stand before their first frame when the refused calls
    // come.
    setKeyboard(breathing);
    ColorInfoDataStu side = record({VELMOR_EFFECT_SIDE_BREATHING, {0, 255, 0}, {0, 0, 0}});
    CVelmorHid_SetSideColorInfoDataStu(side, 0, std::list<int32_t>(kSideCells, 1));
    SideColours firstSide = sideThroughTheForm();
    CVelmorHid_SetSideColorInfoDataStu(side, 0, std::list<int32_t>(kSideCells, 1));

    // Negative components lie outside the 0 to 255 colour range, so a written colour can't be
    // mistaken for an untouched one.
    const LightColor untouched{-7, -7, -7};
    // One cell more than a frame needs: the spare shows whether a successful call writes past the
    // frame.
    std::array<LightColor, kKeyboardCells + 1> colours;
    colours.fill(untouched);
    EXPECT_EQ(velmor_KeyboardFrame(nullptr, kKeyboardCells), VELMOR_STATUS_BAD_ARGUMENT);
    // The array itself is long enough; only the count passed is too small, so the refusal has to
    // come from the count.
    EXPECT_EQ(velmor_KeyboardFrame(colours.data(), kKeyboardCells - 1), VELMOR_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(velmor_KeyboardFrame(colours.data(), -1), VELMOR_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(velmor_SideFrame(nullptr, kSideCells), VELMOR_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(velmor_SideFrame(colours.data(), kSideCells - 1), VELMOR_STATUS_BAD_ARGUMENT);
    for (const LightColor& colour : colours) ASSERT_EQ(colour, untouched);

    // A longer array takes the frame in its first cells.
    ASSERT_EQ(velmor_KeyboardFrame(colours.data(), static_cast<int32_t>(colours.size())), VELMOR_STATUS_OK);
    // Had a refused call advanced the effect, this would be a later frame and differ from the
    // reference. The comparison covers the frame's 132 cells, leaving the spare to the next check.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), colours.begin()));
    EXPECT_EQ(colours.back(), untouched);
    EXPECT_EQ(sideThroughTheForm(), firstSide);
}

}  // namespace
}  // namespace lighting_test
