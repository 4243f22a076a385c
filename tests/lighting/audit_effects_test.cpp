// Frame-by-frame checks of the chase's other chains and ends, twinkle's
// wrap and flash, the multicolour streaks' tick, the inward automatic ripple,
// and the side strip's set-up fill, breathing, wave starts and collision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <utility>
#include <vector>

#include "lighting/cell_watch.h"

namespace lighting_test {
namespace {

constexpr LightColor kMode = {0, 180, 30};
constexpr LightColor kBackground = {50, 0, 10};
constexpr LightColor kStrike = {255, 127, 0};

int cellOf(int row, int column) { return row * kColumns + column; }

// The cells the single-colour head (the one cell on step 1) visits, in order.
std::vector<int> headCells(int frames) {
    std::vector<int> cells;
    for (const KeyboardCells& frame : runKeyboardFrames(frames)) {
        for (int i = 0; i < kKeyboardCells; ++i) {
            if (frame[i].step == 1 && (cells.empty() || cells.back() != i)) {
                cells.push_back(i);
            }
        }
    }
    return cells;
}

using AuditChase = LightingTest;

TEST_F(AuditChase, DirectionOneOnA61KeyBoardStartsAtTheChainsEnd) {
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
TEST_F(AuditChase, AnUnlistedKeyCountRunsTheDefaultChainToTheKeptLedCount) {
    setKeyboard({kLedChase, kMode, kBackground, 0}, 87);
    setKeyboard({kLedChase, kMode, kBackground, 0}, 64);
    const std::vector<int> cells = headCells(120 * 5);
    ASSERT_GE(cells.size(), 110u);
    EXPECT_EQ(cells[21], cellOf(0, 21));
    EXPECT_EQ(cells[22], cellOf(1, 21));
    EXPECT_EQ(cells[107], cellOf(4, 19)) << "chain index 107, the LED count of an 87-key board";
    EXPECT_EQ(cells[108], cellOf(0, 0));
}

// The struck head pulses through the palette in 5-frame ramps and, on step 0,
// goes dark in the background colour.
TEST_F(AuditChase, MulticolourCellEndsDarkInTheBackground) {
    setKeyboard({kLedChase, kMode, kBackground, 0, 1}, 104);
    const std::vector<KeyboardCells> frames = runKeyboardFrames(50);
    const CellOnFrame expected[] = {
        {1, kStrike, 60, 1, 9},          {5, kStrike, 255, 2, 8},         {10, {127, 255, 0}, 0, 1, 7},
        {40, {191, 0, 255}, 0, 1, 1},    {45, {191, 0, 255}, 255, 2, 0},  {49, {191, 0, 255}, 15, 2, 0},
        {50, kBackground, 0, 0, 0},
    };
    expectCellFrames(frames, 0, expected);

    setKeyboard({kLedChase, kMode, kBackground, 1, 1}, 104);
    const LightCell start = runKeyboardFrame()[cellOf(5, 0)];
    EXPECT_EQ(colourOf(start), kStrike) << "direction 1 strikes chain index 131 first";
    EXPECT_EQ(start.level, 60);
}

using AuditTwinkle = LightingTest;

// Trigger k comes on frame 2k and names order entry k mod 132: entry 0
// (code 42, cell (0, 7)) on frame 264, entry 1 again on frame 266.
TEST_F(AuditTwinkle, OrderStartsOverAfterTheLastEntry) {
    setKeyboard({kTwinkle, kMode, kBackground, 0, 1});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(267);
    const LightCell& entryZero = at(frames[263], 0, 7);
    EXPECT_EQ(entryZero.phase, 1);
    EXPECT_EQ(entryZero.level, 0);
    EXPECT_EQ(entryZero.step, 4) << "start colour 5, one place down";
    EXPECT_EQ(at(frames[262], 0, 7).phase, 0) << "not triggered before";

    EXPECT_EQ(at(frames[265], 1, 18).step, 6) << "its second flash: 7, then 6";
    EXPECT_EQ(colourOf(at(frames[265], 1, 18)), (LightColor{255, 255, 255})) << "recoloured on the next frame";
    EXPECT_EQ(colourOf(at(frames[266], 1, 18)), (LightColor{255, 0, 255}));
    EXPECT_EQ(at(frames[266], 1, 18).level, 4);
}

TEST_F(AuditTwinkle, SingleColourFlashRisesFromOneAndFallsToRest) {
    setKeyboard({kTwinkle, kMode, kBackground});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(130);
    struct Expected {
        int frame;
        int32_t level;
        int32_t phase;
    };
    for (Expected e : {Expected{2, 1, 1}, Expected{65, 253, 1}, Expected{66, 255, 2}, Expected{129, 3, 2},
                       Expected{130, 0, 0}}) {
        const LightCell& cell = at(frames[e.frame - 1], 1, 18);
        EXPECT_EQ(cell.level, e.level) << "frame " << e.frame;
        EXPECT_EQ(cell.phase, e.phase) << "frame " << e.frame;
    }
}

using AuditStreaks = LightingTest;

// 45 a frame against a period of 255: a tick on every sixth frame, the first
// striking (0, 1), the next (0, 2) ...
TEST_F(AuditStreaks, MulticolourTicksEverySixthFrame) {
    setKeyboard({kRowStreaks, kMode, kBackground, 0, 1});
    const std::vector<KeyboardCells> frames = runKeyboardFrames(18);
    for (int tick = 1; tick <= 3; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(at(frames[6 * tick - 2], 0, tick).phase, 0);
        const LightCell& struck = at(frames[6 * tick - 1], 0, tick);
        EXPECT_EQ(colourOf(struck), kStrike);
        EXPECT_EQ(struck.level, 0);
        EXPECT_EQ(struck.phase, 1);
        EXPECT_EQ(struck.step, 9);
    }
}

using AuditAutoRipple = LightingTest;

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
TEST_F(AuditAutoRipple, InwardRipplesStartAtTheFarEdge) {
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
    EXPECT_EQ(frames[4 * (radius + 1) - 1][cellOf(config.row, config.column)].level, 255) << "radius 0";
    EXPECT_EQ(frames[4 * (radius + 2) - 1][0].rippleStart, 1) << "the next ripple";
}

enum SideType { kSideBreathing = 1, kSideWave = 2, kSideCollision = 3 };

LightColor secondColourOf(const LightCell& cell) { return {cell.red2, cell.green2, cell.blue2}; }

LightColor mix(LightColor fore, LightColor back, int32_t weight) {
    auto channel = [weight](int32_t f, int32_t b) { return (weight * f + (255 - weight) * b) / 256; };
    return {channel(fore.red, back.red), channel(fore.green, back.green), channel(fore.blue, back.blue)};
}

class AuditSide : public LightingTest {
protected:
    void SetUp() override {
        LightingTest::SetUp();
        setModel("No Such Board");
    }
    static void setModel(const char* model) { setKeyboard({0, {9, 9, 9}, {8, 8, 8}}, 104, model, true); }
};

// The side list holds the side configuration's colours, not the keyboard's.
TEST_F(AuditSide, SingleColourBreathingAlternatesModeAndBackground) {
    const LightColor sideMode = {10, 20, 30};
    const LightColor sideBackground = {0, 0, 90};
    for (LightColor background : {sideBackground, LightColor{0, 0, 0}}) {
        setSide({kSideBreathing, sideMode, background}, std::list<int32_t>(4, 0));
        const std::vector<SideCells> frames = runSideFrames(398);
        const LightColor second = background == sideBackground ? sideBackground : sideMode;
        EXPECT_EQ(colourOf(frames[0][3]), sideMode);
        EXPECT_EQ(colourOf(frames[134][3]), second);
        EXPECT_EQ(frames[134][3].level, 0);
        EXPECT_EQ(colourOf(frames[397][3]), sideMode) << "and back to the first colour";
        EXPECT_EQ(colourOf(frames[397][4]), sideMode) << "an unlisted cell keeps its set-up colour";
    }
}

// The wave's start cells: read with the side light off, so that no frame
// step runs.
SideCells waveSetUp(const char* model, const Config& config, std::list<int32_t> leds) {
    CVelmorHid_SetKeyboardColorInfoDataStu(record({0}), 104, model, false);
    setSide(config, std::move(leds));
    return runSideFrame();
}

struct WaveStartCase {
    const char* model;
    int32_t direction;
    std::list<int32_t> leds;
    std::vector<int32_t> levels;
    std::vector<int32_t> phases;
};

// "Tarvel 61": 26 wave LEDs, threshold 13, levels 10, 29 ...; "Ulmar 18 Pad":
// 8 wave LEDs, threshold 4, levels 10, 86, 163, 240, 240 ... An LED off the
// list's pattern takes the previous cell's phase; one past its model's table
// stays dark in either direction.
TEST_F(AuditSide, WaveStartsFollowTheModelAndThePreviousCell) {
    std::list<int32_t> fourteenThenGap(14, 1);
    fourteenThenGap.push_back(0);
    const WaveStartCase cases[] = {
        {"Tarvel 61", 0, {0, 1}, {0, 10}, {1, 2}},
        {"Tarvel 61", 1, fourteenThenGap, {245, 226}, {2, 2}},
        {"Ulmar 18 Pad", 1, std::list<int32_t>(10, 1), {245, 169, 92, 15, 15, 92, 169, 245, 0, 0},
         {2, 2, 2, 2, 1, 1, 1, 1, 1, 1}},
    };
    for (const WaveStartCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.model << " direction " << c.direction);
        const SideCells cells = waveSetUp(c.model, {kSideWave, kMode, kBackground, c.direction}, c.leds);
        for (size_t i = 0; i < c.levels.size(); ++i) {
            EXPECT_EQ(cells[i].level, c.levels[i]) << "cell " << i;
            EXPECT_EQ(cells[i].phase, c.phases[i]) << "cell " << i;
            EXPECT_EQ(colourOf(cells[i]), mix(kMode, kBackground, c.levels[i])) << "cell " << i;
        }
    }
    const SideCells gap = waveSetUp("Tarvel 61", {kSideWave, kMode, kBackground, 0}, fourteenThenGap);
    EXPECT_EQ(gap[12].phase, 2);
    EXPECT_EQ(gap[13].phase, 1) << "cell 13 is past the threshold";
    EXPECT_EQ(gap[14].phase, 1) << "the gap after it rises too";
    EXPECT_EQ(gap[14].level, 0);
}

// Every set-up but the wave's fills all 60 cells, whatever the list's length;
// the wave's sets up only the listed cells.
TEST_F(AuditSide, TemplateSetUpsFillTheWholeStrip) {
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
        const SideCells cells = waveSetUp("Tarvel 61", {c.type, kMode, kBackground}, {1, 1});
        EXPECT_EQ(colourOf(cells[59]), c.colour);
        EXPECT_EQ(cells[59].level, c.level);
        EXPECT_EQ(cells[59].phase, c.phase);
    }
    const SideCells wave = waveSetUp("Tarvel 61", {kSideWave, kMode, kBackground}, {1, 1});
    EXPECT_EQ(colourOf(wave[2]), (LightColor{0, 0, 0})) << "left as sideOff set it up";
    EXPECT_EQ(wave[2].level, 255);
    EXPECT_EQ(wave[1].level, 29);
}

TEST_F(AuditSide, MulticolourWaveWalksBackwardForDirectionZero) {
    setModel("Tarvel 61");
    setSide({kSideWave, kMode, kBackground, 0, 1}, {1, 1});
    const std::vector<SideCells> frames = runSideFrames(2);
    EXPECT_EQ(colourOf(frames[0][0]), (LightColor{255, 0, 9}));
    EXPECT_EQ(colourOf(frames[1][0]), (LightColor{255, 0, 18}));
}

// The tick counter survives set-ups: run to a tick, so that it is 0, and set
// up again; the first tick then comes on frame `period`.
void startCollisionAfterATick(const Config& config) {
    setSide(config, std::list<int32_t>(40, 0));
    for (int frame = 0; frame < 20 && CVelmorHid_GetSideCollisionLightRuningConfig().tickCount == 0; ++frame) {
        runSideFrame();
    }
    setSide(config, std::list<int32_t>(40, 0));
}

TEST_F(AuditSide, SingleColourCollisionCellsFallBySevenToRest) {
    startCollisionAfterATick({kSideCollision, kMode, kBackground});
    const std::vector<SideCells> frames = runSideFrames(43);
    EXPECT_EQ(frames[4][32].level, 0);
    EXPECT_EQ(frames[5][32].level, 255) << "struck on the sixth frame";
    EXPECT_EQ(frames[5][32].phase, 2);
    EXPECT_EQ(colourOf(frames[5][32]), kMode);
    EXPECT_EQ(frames[6][32].level, 248);
    EXPECT_EQ(frames[41][32].level, 3);
    EXPECT_EQ(frames[42][32].level, 0);
    EXPECT_EQ(frames[42][32].phase, 0);
}

// A struck multicolour cell: odd steps recolour it, even steps its second
// colour, turning at each ramp's end (35 a frame); on step 0 the second
// colour returns to the background and the cell falls out.
TEST_F(AuditSide, MulticolourCollisionCellsWalkTheCollisionPalette) {
    startCollisionAfterATick({kSideCollision, kMode, kBackground, 0, 1});
    const std::vector<SideCells> frames = runSideFrames(65);
    struct Expected {
        int frame;
        int32_t step;
        int32_t phase;
        int32_t level;
        LightColor colour;
        LightColor second;
    };
    const Expected expected[] = {
        {8, 7, 1, 255, {255, 63, 0}, kBackground},       {9, 6, 2, 255, {255, 63, 0}, {255, 127, 0}},
        {16, 6, 2, 10, {255, 63, 0}, {255, 127, 0}},      {17, 5, 1, 0, {255, 255, 0}, {255, 127, 0}},
        {25, 4, 2, 255, {255, 255, 0}, {0, 255, 63}},     {33, 3, 1, 0, {0, 255, 191}, {0, 255, 63}},
        {41, 2, 2, 255, {0, 255, 191}, {0, 127, 255}},    {49, 1, 1, 0, {127, 0, 255}, {0, 127, 255}},
        {57, 0, 2, 255, {127, 0, 255}, kBackground},      {65, 0, 0, 0, {127, 0, 255}, kBackground},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.frame);
        const LightCell& cell = frames[e.frame - 1][32];
        EXPECT_EQ(cell.step, e.step);
        EXPECT_EQ(cell.phase, e.phase);
        EXPECT_EQ(cell.level, e.level);
        EXPECT_EQ(colourOf(cell), e.colour);
        EXPECT_EQ(secondColourOf(cell), e.second);
    }
}

}  // namespace
}  // namespace lighting_test
