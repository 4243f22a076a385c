#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "lighting/cell_watch.h"

namespace lighting_test {
namespace {

constexpr LightColor kMode = {0, 0, 200};
constexpr LightColor kBackground = {10, 10, 10};

bool operator==(const AutoRippleConfig& a, const AutoRippleConfig& b) {
    return a.row == b.row && a.column == b.column && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Runs frames until a ripple starts (cell 0 marks it); the cells of that frame.
std::optional<KeyboardCells> untilRippleStarts(int limit = 400) {
    for (int i = 0; i < limit; ++i) {
        const KeyboardCells cells = runKeyboardFrame();
        if (cells[0].rippleStart == 1) {
            return cells;
        }
    }
    return std::nullopt;
}

bool allDark(const KeyboardCells& cells) {
    for (const LightCell& cell : cells) {
        if (cell.level != 0) {
            return false;
        }
    }
    return true;
}

using AutoRipple = LightingTest;

// The tick that starts a ripple draws nothing; the next draws radius 0.
TEST_F(AutoRipple, AStartDrawsOnTheFollowingTick) {
    setKeyboard({kAutoRipple, kMode, kBackground, 0});
    CVelmorHid_GetCurrentAutoRippleLightConfig();
    const std::optional<KeyboardCells> started = untilRippleStarts();
    ASSERT_TRUE(started);
    EXPECT_TRUE(allDark(*started));
    const AutoRippleConfig config = CVelmorHid_GetCurrentAutoRippleLightConfig();
    const std::vector<KeyboardCells> frames = runKeyboardFrames(4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(allDark(frames[i])) << "frame " << i;
    }
    int lit = 0;
    for (int i = 0; i < kKeyboardCells; ++i) {
        if (frames[3][i].level != 0) {
            ++lit;
            EXPECT_EQ(i, config.row * kColumns + config.column);
            EXPECT_EQ(frames[3][i].level, 255);
            EXPECT_EQ(colourOf(frames[3][i]), kMode);
        }
    }
    EXPECT_EQ(lit, 1);
}

// The start mark in cell 0 stays until the application has read the
// record; the frame after the read clears it.
TEST_F(AutoRipple, ReadingTheConfigClearsTheFlag) {
    setKeyboard({kAutoRipple, kMode, kBackground, 0});
    ASSERT_TRUE(untilRippleStarts());
    EXPECT_EQ(runKeyboardFrames(3).back()[0].rippleStart, 1);
    const AutoRippleConfig first = CVelmorHid_GetCurrentAutoRippleLightConfig();
    EXPECT_EQ(runKeyboardFrame()[0].rippleStart, 0);
    EXPECT_TRUE(CVelmorHid_GetCurrentAutoRippleLightConfig() == first);
}

TEST_F(AutoRipple, AKeyboardSetUpClearsTheFlagButKeepsTheRecord) {
    setKeyboard({kAutoRipple, kMode, kBackground, 0});
    ASSERT_TRUE(untilRippleStarts());
    const AutoRippleConfig started = CVelmorHid_GetCurrentAutoRippleLightConfig();
    setKeyboard({kAutoRipple, kMode, kBackground, 0});
    EXPECT_EQ(runKeyboardFrame()[0].rippleStart, 0);
    EXPECT_TRUE(CVelmorHid_GetCurrentAutoRippleLightConfig() == started);
}

// In multicolour mode the ripple shows the colour the record reports, which
// is never white: white ripples are reported, and drawn, in magenta.
TEST_F(AutoRipple, MulticolourRipplesShowTheReportedColour) {
    setKeyboard({kAutoRipple, kMode, kBackground, 0, 1});
    for (int ripple = 0; ripple < 12; ++ripple) {
        ASSERT_TRUE(untilRippleStarts()) << "ripple " << ripple;
        const AutoRippleConfig config = CVelmorHid_GetCurrentAutoRippleLightConfig();
        const LightColor reported = {config.red, config.green, config.blue};
        EXPECT_NE(reported, (LightColor{255, 255, 255}));
        const KeyboardCells drawn = runKeyboardFrames(4).back();
        EXPECT_EQ(colourOf(at(drawn, config.row, config.column)), reported) << "ripple " << ripple;
    }
}

TEST_F(AutoRipple, PressesStartNothing) {
    setKeyboard({kAutoRipple, kMode, kBackground, 0});
    EXPECT_EQ(CVelmorHid_keyClickedSendXY(2, 2), 0);
    KeyboardWatch watch;
    const CellSet lit = watch.untilSomethingLights(200);
    EXPECT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit.count({2, 2}), 0u);
}

// Frames until an automatic ripple starts; its record, or none.
bool untilAutoRippleStarts(AutoRippleConfig& config, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
        if (runKeyboardFrame()[0].rippleStart == 1) {
            config = CVelmorHid_GetCurrentAutoRippleLightConfig();
            return true;
        }
    }
    return false;
}

// With bit 0 of the direction set a ripple starts at the far edge, draws one
// ring per tick (every fourth frame) inward down to radius 0, and the tick
// after that starts the next ripple.
TEST_F(AutoRipple, InwardRipplesStartAtTheFarEdge) {
    const int32_t fade[10] = {255, 255, 255, 255, 255, 255, 205, 155, 105, 55};
    setKeyboard({kAutoRipple, kMode, kBackground, 1});
    AutoRippleConfig config{};
    ASSERT_TRUE(untilAutoRippleStarts(config));
    const int radius = std::max(config.column, 21 - config.column);
    const std::vector<KeyboardCells> frames = runKeyboardFrames(4 * (radius + 2));
    const KeyboardCells& first = frames[3];
    for (int i = 0; i < kKeyboardCells; ++i) {
        const int distance = std::abs(i / kColumns - config.row) + std::abs(i % kColumns - config.column);
        const int ring = radius - distance;
        ASSERT_EQ(first[i].level, ring >= 0 && ring < 10 ? fade[ring] : 0) << "cell " << i;
    }
    for (int tick = 1; tick <= radius + 1; ++tick) {
        ASSERT_EQ(frames[4 * tick - 1][0].rippleStart, 0) << "tick " << tick;
    }
    EXPECT_EQ(at(frames[4 * (radius + 1) - 1], config.row, config.column).level, 255) << "radius 0";
    EXPECT_EQ(frames[4 * (radius + 2) - 1][0].rippleStart, 1) << "the next ripple";
}

}  // namespace
}  // namespace lighting_test
