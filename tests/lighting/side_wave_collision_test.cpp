/*
 * Checks two side-strip effects: the wave, whose start cells come from a table chosen by model,
 * and the collision, which strikes cells from both ends of a segment whose length follows the
 * model. The model arrives with the keyboard set-up, so that call precedes setSide. With the side
 * light off the start cells can be read unchanged; with it on, frames run. The collision's
 * progress is read from its running configuration, and because its tick counter outlives a set-up,
 * tests that count exact frames first run to a tick and then set up again.
 */
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lighting/cell_watch.h"

namespace lighting_test {
namespace {

constexpr LightColor kMode = {200, 100, 0};
constexpr LightColor kBackground = {0, 40, 80};
constexpr int kWave = 2;
constexpr int kCollision = 3;

// Leaves the side light on, so a following setSide animates. Called alone, it changes the model
// under a running side effect.
void setModel(const char* model) { setKeyboard({0, kMode, kBackground}, 104, model, true); }

LightColor secondColourOf(const LightCell& cell) { return {cell.red2, cell.green2, cell.blue2}; }

LightColor mix(LightColor fore, LightColor back, int32_t weight) {
    // The weights add up to 255 but the divisor is 256, and the division truncates, so full weight
    // does not give back the foreground: 255 x 200 / 256 is 199. Expected colours depend on this
    // rounding.
    auto channel = [weight](int32_t f, int32_t b) { return (weight * f + (255 - weight) * b) / 256; };
    return {channel(fore.red, back.red), channel(fore.green, back.green), channel(fore.blue, back.blue)};
}

using SideWave = LightingTest;

struct WaveCell {
    int32_t level;
    int32_t phase;
};

// A model, a direction and a LED list, with the start cells they should give.
struct WaveCase {
    const char* model;
    int32_t direction;
    // A 0 keeps its cell but takes no table entry: {1, 0, 1} gives levels 10, 0 and 29, not 10, 0
    // and 48.
    std::list<int32_t> leds;
    std::vector<WaveCell> cells;
};

// "Tarvel 61" has 26 wave LEDs: levels 10, 29, 48 ... 240, 240 ... 10 and
// threshold 13. "Ulmar 18 Pad" has 8; LEDs past its table start dark.
const WaveCase kWaveCases[] = {
    {"Tarvel 61", 0, {1, 0, 1}, {{10, 2}, {0, 2}, {29, 2}}},
    {"TARVEL 61", 1, {1, 0, 1}, {{245, 2}, {0, 2}, {226, 2}}},
    {"Tarvel 61", 3, {1, 1}, {{0, 2}, {0, 2}}},
    {"Tarvel 61", 0, std::list<int32_t>(14, 1), {{10, 2}, {29, 2}, {48, 2}, {67, 2}, {86, 2}, {105, 2}, {125, 2},
                                                 {144, 2}, {163, 2}, {182, 2}, {201, 2}, {220, 2}, {240, 2}, {240, 1}}},
    {"Ulmar 18 Pad", 0, std::list<int32_t>(10, 1), {{10, 2}, {86, 2}, {163, 2}, {240, 2},
                                                    {240, 1}, {163, 1}, {86, 1}, {10, 1}, {0, 1}, {0, 1}}},
    {"No Such Board", 0, {1, 0, 1, 1}, {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},
};

// Direction 0 takes the table's levels and direction 1 their complement, so 10 and 29 become 245
// and 226; direction 3 leaves the cells dark. The phase changes from 2 to 1 at the threshold: with
// 13, the LED at index 13 is the first to rise.
TEST_F(SideWave, EachWaveLedStartsFromItsModelsLevel) {
    for (const WaveCase& wave : kWaveCases) {
        SCOPED_TRACE(::testing::Message() << wave.model << " direction " << wave.direction);
        // The side light is off, so runSideFrame returns the start cells before any step.
        CVelmorHid_SetKeyboardColorInfoDataStu(record({0, kMode, kBackground}), 104, wave.model, false);
        setSide({kWave, kMode, kBackground, wave.direction}, wave.leds);
        const SideCells cells = runSideFrame();
        for (size_t i = 0; i < wave.cells.size(); ++i) {
            EXPECT_EQ(cells[i].level, wave.cells[i].level) << "cell " << i;
            EXPECT_EQ(cells[i].phase, wave.cells[i].phase) << "cell " << i;
            EXPECT_EQ(colourOf(cells[i]), mix(kMode, kBackground, wave.cells[i].level)) << "cell " << i;
        }
    }
}

TEST_F(SideWave, MulticolourWaveLedsTakeTheirModelsColours) {
    CVelmorHid_SetKeyboardColorInfoDataStu(record({0, kMode, kBackground}), 104, "tarvel 61", false);
    setSide({kWave, kMode, kBackground, 0, 1}, {1, 0, 1, 1});
    const SideCells cells = runSideFrame();
    // The gap is black and uses up no colour, so cells 2 and 3 take the table's second and third
    // entries.
    const LightColor expected[] = {{255, 0, 0}, {0, 0, 0}, {255, 58, 0}, {255, 117, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(colourOf(cells[i]), expected[i]) << "cell " << i;
        EXPECT_EQ(secondColourOf(cells[i]), kBackground);
        EXPECT_EQ(cells[i].level, 255);
        EXPECT_EQ(cells[i].phase, 1);
    }
}

TEST_F(SideWave, MulticolourWithoutAPatternIsBlack) {
    for (const char* model : {"Tarvel 61", "No Such Board"}) {
        // Two ways to have no pattern: a known model with direction 2, and an unknown model with
        // direction 0.
        const int32_t direction = std::string(model) == "Tarvel 61" ? 2 : 0;
        CVelmorHid_SetKeyboardColorInfoDataStu(record({0, kMode, kBackground}), 104, model, false);
        setSide({kWave, kMode, kBackground, direction, 1}, {1, 1});
        const SideCells cells = runSideFrame();
        EXPECT_EQ(colourOf(cells[0]), (LightColor{0, 0, 0})) << model;
        EXPECT_EQ(colourOf(cells[1]), (LightColor{0, 0, 0})) << model;
    }
}

TEST_F(SideWave, FramesRunTheWaveProgramme) {
    setModel("Tarvel 61");
    setSide({kWave, kMode, kBackground, 0}, {1, 0, 1});
    const std::vector<SideCells> frames = runSideFrames(2);
    // The start level 10 falls by 4 to 6, then rises by 4 back to 10. Cell 2 starts at 29 and is
    // still falling after two frames.
    EXPECT_EQ(frames[0][0].level, 6);
    EXPECT_EQ(frames[1][0].level, 10);  // below 10 and falling: turns and rises
    EXPECT_EQ(frames[1][0].phase, 1);
    EXPECT_EQ(frames[0][2].level, 25);
    EXPECT_EQ(frames[1][2].level, 21);

    setSide({kWave, kMode, kBackground, 1, 1}, {1, 0, 1});
    // One step of 9 on the second LED's green, 58 + 9 = 67.
    EXPECT_EQ(colourOf(runSideFrame()[2]), (LightColor{255, 67, 0}));
}

// The wave's start cells: read with the side light off, so that no frame
// step runs.
SideCells waveSetUp(const char* model, const Config& config, std::list<int32_t> leds) {
    // The keyboard record carries no colours because the wave mixes those of the side
    // configuration.
    CVelmorHid_SetKeyboardColorInfoDataStu(record({0}), 104, model, false);
    setSide(config, std::move(leds));
    return runSideFrame();
}

struct WaveStartCase {
    const char* model;
    int32_t direction;
    std::list<int32_t> leds;
    std::vector<int32_t> levels;
    // Parallel to `levels`: the test indexes both with the same i, so they need the same length.
    std::vector<int32_t> phases;
};

// "Tarvel 61": 26 wave LEDs, threshold 13, levels 10, 29 ...; "Ulmar 18 Pad":
// 8 wave LEDs, threshold 4, levels 10, 86, 163, 240, 240 ... An LED off the
// list's pattern takes the previous cell's phase; one past its model's table
// stays dark in either direction.
TEST_F(SideWave, WaveStartsFollowTheModelAndThePreviousCell) {
    // The fourteenth LED, index 13, is the first past the threshold of 13, so the gap appended
    // next has a rising neighbour.
    std::list<int32_t> fourteenThenGap(14, 1);
    fourteenThenGap.push_back(0);
    const WaveStartCase cases[] = {
        {"Tarvel 61", 0, {0, 1}, {0, 10}, {1, 2}},
        {"Tarvel 61", 1, fourteenThenGap, {245, 226}, {2, 2}},
        {"Ulmar 18 Pad", 1, std::list<int32_t>(10, 1), {245, 169, 92, 15, 15, 92, 169, 245, 0, 0},
         {2, 2, 2, 2, 1, 1, 1, 1, 1, 1}},
    };
    // In the first case the gap comes first, with no cell before it, and starts in phase 1. In the
    // last one 255 - 10, 255 - 86 and so on give 245, 169, 92, 15; the phase turns at index 4, and
    // cells 8 and 9 lie past the eight LEDs.
    for (const WaveStartCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.model << " direction " << c.direction);
        const SideCells cells = waveSetUp(c.model, {kWave, kMode, kBackground, c.direction}, c.leds);
        for (size_t i = 0; i < c.levels.size(); ++i) {
            EXPECT_EQ(cells[i].level, c.levels[i]) << "cell " << i;
            EXPECT_EQ(cells[i].phase, c.phases[i]) << "cell " << i;
            EXPECT_EQ(colourOf(cells[i]), mix(kMode, kBackground, c.levels[i])) << "cell " << i;
        }
    }
    const SideCells gap = waveSetUp("Tarvel 61", {kWave, kMode, kBackground, 0}, fourteenThenGap);
    EXPECT_EQ(gap[12].phase, 2);
    EXPECT_EQ(gap[13].phase, 1) << "cell 13 is past the threshold";
    EXPECT_EQ(gap[14].phase, 1) << "the gap after it rises too";
    EXPECT_EQ(gap[14].level, 0);
}

TEST_F(SideWave, MulticolourWaveWalksBackwardForDirectionZero) {
    setModel("Tarvel 61");
    setSide({kWave, kMode, kBackground, 0, 1}, {1, 1});
    const std::vector<SideCells> frames = runSideFrames(2);
    // Direction 0 leaves red towards blue, 9 a frame; direction 1 leaves it towards green.
    EXPECT_EQ(colourOf(frames[0][0]), (LightColor{255, 0, 9}));
    EXPECT_EQ(colourOf(frames[1][0]), (LightColor{255, 0, 18}));
}

using SideCollision = LightingTest;

// The running configuration just after a tick, and the cells that lit in the tick's frame.
struct Tick {
    SideCollisionConfig config;
    std::set<int> struck;
};

// Runs side frames from a fresh collision set-up (dark, idle cells) and
// reports its ticks: a tick changes the tick count or the direction.
class CollisionWatch {
public:
    // State is kept between calls, so a second call continues where the first stopped. `limit`
    // ends the loop if no ticks come, and the result may then be shorter than `count`, which is
    // why callers check its size.
    std::vector<Tick> ticks(int count, int limit = 4000) {
        std::vector<Tick> ticks;
        for (int frame = 0; frame < limit && static_cast<int>(ticks.size()) < count; ++frame) {
            const SideCells next = runSideFrame();
            const SideCollisionConfig config = CVelmorHid_GetSideCollisionLightRuningConfig();
            // Both fields are needed: the turn sets the count back to 0 and flips the direction,
            // while an ordinary tick raises the count.
            if (config.tickCount != previous_.tickCount || config.inward != previous_.inward) {
                ticks.push_back({config, litIndices(last_, next)});
            }
            // Updated on frames without a tick too, so that `struck` holds what lit in one frame
            // and not since the last tick.
            previous_ = config;
            last_ = next;
        }
        return ticks;
    }

private:
    SideCells last_{};
    // Read when the watch is built, so build it after setSide, or the set-up's own reset could
    // pass for a tick.
    SideCollisionConfig previous_ = CVelmorHid_GetSideCollisionLightRuningConfig();
};

std::vector<Tick> collisionTicks(int count) { return CollisionWatch().ticks(count); }

TEST_F(SideCollision, AnUnknownModelRunsThirtyThreeCellsPausesAndTurns) {
    setModel("No Such Board");
    setSide({kCollision, kMode, kBackground}, std::list<int32_t>(60, 0));
    // 43 ticks cover 33 strikes, 7 empty ticks, the turn, and the first two strikes of the way
    // back.
    const std::vector<Tick> ticks = collisionTicks(43);
    ASSERT_EQ(ticks.size(), 43u);
    EXPECT_EQ(ticks[0].struck, (std::set<int>{0, 32}));
    EXPECT_EQ(ticks[1].struck, (std::set<int>{1, 31}));
    // Tick index t strikes cells t and 32 - t. At 16 the two meet in one cell, then they cross and
    // go on to the opposite ends.
    EXPECT_EQ(ticks[16].struck, (std::set<int>{16}));
    EXPECT_EQ(ticks[32].struck, (std::set<int>{0, 32}));
    for (int tick = 33; tick < 40; ++tick) {
        EXPECT_TRUE(ticks[tick].struck.empty()) << "tick " << tick + 1;
        EXPECT_EQ(ticks[tick].config.tickCount, tick + 1);
    }
    const SideCollisionConfig& turned = ticks[40].config;
    EXPECT_EQ(turned.inward, 1);
    EXPECT_EQ(turned.tickCount, 0);
    // The way back counts down from 32, and the mirrored pair makes its first strike hit both ends
    // again.
    EXPECT_EQ(turned.position, 32);
    EXPECT_TRUE(ticks[40].struck.empty());
    EXPECT_EQ(ticks[41].struck, (std::set<int>{0, 32}));
    EXPECT_EQ(ticks[41].config.position, 31);
    EXPECT_EQ(ticks[42].struck, (std::set<int>{1, 31}));
}

TEST_F(SideCollision, TheConfigRecordsEachFrame) {
    setModel("No Such Board");
    setSide({kCollision, kMode, kBackground}, std::list<int32_t>(40, 0));
    const std::vector<Tick> ticks = collisionTicks(1);  // the tick counter is now 0
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].config.tickCounterLow, 0);
    EXPECT_EQ(ticks[0].config.tickCount, 1);
    EXPECT_EQ(ticks[0].config.position, 1);

    setSide({kCollision, kMode, kBackground}, std::list<int32_t>(40, 0));
    SideCollisionConfig config = CVelmorHid_GetSideCollisionLightRuningConfig();
    EXPECT_EQ((std::vector<int>{config.tickCounterLow, config.tickCount, config.position, config.inward,
                                config.rampIncrement}),
              (std::vector<int>{0, 0, 0, 0, 0}));
    // One frame brings both the counter and the ramp increment to 7. No tick has come yet, so the
    // count and the position stay at 0.
    runSideFrame();
    config = CVelmorHid_GetSideCollisionLightRuningConfig();
    EXPECT_EQ((std::vector<int>{config.tickCounterLow, config.tickCount, config.position, config.inward,
                                config.rampIncrement}),
              (std::vector<int>{7, 0, 0, 0, 7}));
}

TEST_F(SideCollision, MulticolourTicksEveryEighthFrame) {
    setModel("No Such Board");
    setSide({kCollision, kMode, kBackground, 0, 1}, std::list<int32_t>(40, 0));
    // Runs to a tick, which leaves the counter at 0; the set-up after it then starts from dark
    // cells with a known phase.
    collisionTicks(1);
    setSide({kCollision, kMode, kBackground, 0, 1}, std::list<int32_t>(40, 0));
    // Seven frames of 35 make 245 and the eighth makes 280, past 255, so the strike lands in
    // frames[7].
    const std::vector<SideCells> frames = runSideFrames(8);
    EXPECT_EQ(frames[6][0].level, 0);
    // Cell 32 is the far end of the default 33-cell segment.
    const LightCell& struck = frames[7][32];
    EXPECT_EQ(colourOf(struck), (LightColor{255, 63, 0}));
    EXPECT_EQ(struck.level, 255);
    EXPECT_EQ(struck.phase, 1);
    EXPECT_EQ(struck.step, 7);
    EXPECT_EQ(secondColourOf(frames[0][5]), kBackground);
    EXPECT_EQ(CVelmorHid_GetSideCollisionLightRuningConfig().rampIncrement, 35);
}

struct SegmentCase {
    const char* model;
    int segment;
};

const SegmentCase kSegments[] = {
    {"Tarvel 61", 26}, {"quorrin 87 he", 51}, {"Mivok 75", 45}, {"Brellan 61", 16}, {"Keldon 65", 16},
    {"Ostrid 60", 6},  {"Caldrin 87", 21},    {"Lorvin 83", 21}, {"Vessik 98", 18}, {"Ulmar 18 Pad", 4},
    {"Pryne 104", 33}, {"", 33},
};

TEST_F(SideCollision, TheSegmentFollowsTheModel) {
    for (const SegmentCase& segment : kSegments) {
        SCOPED_TRACE(segment.model);
        setModel(segment.model);
        // Sixty entries cover the longest segment in the table, 51, so the list doesn't cut off
        // its far end.
        setSide({kCollision, kMode, kBackground}, std::list<int32_t>(60, 0));
        const std::vector<Tick> ticks = collisionTicks(1);
        ASSERT_EQ(ticks.size(), 1u);
        // The first tick strikes both ends, which is enough to tell the length: 26 gives cells 0
        // and 25.
        EXPECT_EQ(ticks[0].struck, (std::set<int>{0, segment.segment - 1}));
    }
}

// The model is looked up on every frame: a keyboard Set with another model
// shortens the running segment at once.
TEST_F(SideCollision, AModelChangeTakesEffectAtOnce) {
    setModel("No Such Board");
    setSide({kCollision, kMode, kBackground}, std::list<int32_t>(60, 0));
    // One watch serves both halves, so the ticks after the model change are compared with the
    // state before it.
    CollisionWatch watch;
    ASSERT_EQ(watch.ticks(1).at(0).struck, (std::set<int>{0, 32}));
    setModel("Ulmar 18 Pad");
    // The position is already 1 and is kept. With four cells the pairs are 1 and 2, then 2 and 1,
    // then 3 and 0, after which the pause begins.
    const std::vector<Tick> ticks = watch.ticks(4);
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[0].struck, (std::set<int>{1, 2}));
    EXPECT_EQ(ticks[1].struck, (std::set<int>{1, 2}));
    EXPECT_EQ(ticks[2].struck, (std::set<int>{0, 3}));
    EXPECT_TRUE(ticks[3].struck.empty());
}

// The tick counter survives set-ups: run to a tick, so that it is 0, and set
// up again; the first tick then comes on frame `period`.
void startCollisionAfterATick(const Config& config) {
    setSide(config, std::list<int32_t>(40, 0));
    // Stops at the first tick, which leaves the count above 0. A tick comes within 6 or 8 frames
    // here, so 20 is ample.
    for (int frame = 0; frame < 20 && CVelmorHid_GetSideCollisionLightRuningConfig().tickCount == 0; ++frame) {
        runSideFrame();
    }
    // Clears the cells and the tick count again but not the counter, which is now at 0.
    setSide(config, std::list<int32_t>(40, 0));
}

TEST_F(SideCollision, SingleColourCollisionCellsFallBySevenToRest) {
    setModel("No Such Board");
    startCollisionAfterATick({kCollision, kMode, kBackground});
    // After the strike at index 5, index 5 + n holds 255 - 7n: index 41 gives 255 - 252 = 3, and
    // the next fall stops at 0 and makes the cell idle.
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
TEST_F(SideCollision, MulticolourCollisionCellsWalkTheCollisionPalette) {
    setModel("No Such Board");
    startCollisionAfterATick({kCollision, kMode, kBackground, 0, 1});
    // After the turn in frame 9 a ramp takes 8 frames: seven steps of 35 lead from 255 to 10 in
    // frame 16, and the eighth stops at 0 in frame 17. The next turns follow in frames 25, 33, 41,
    // 49 and 57, and the cell comes to rest in frame 65.
    const std::vector<SideCells> frames = runSideFrames(65);
    struct Expected {
        // Counted from 1, so the lookup below subtracts 1.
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
