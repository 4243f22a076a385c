// Frame-by-frame traces of the ripple effects, and of the other keyboard
// effects whose cells ramp and get struck, under long pseudo-random press
// sequences, compared with traces recorded from a known good build. Every
// word of every cell of every frame goes into a scenario's hash, together with
// the press results and the colours reported, so any change of behaviour,
// however small, shows. The hashes hold only for this exact scenario list: a
// deliberate change of behaviour records them anew (the failure message
// prints the new value).
//
// The scenarios run in one test, in order, from the state at load: throttle
// counters, the generator and the automatic ripples' cursors carry over from
// set-up to set-up. So this test has an executable of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "lighting/light_records.h"
#include "velmorSdk.h"

namespace lighting_test {
namespace {

constexpr LightColor kMode = {200, 37, 91};
constexpr LightColor kBackground = {13, 41, 70};
constexpr int kFrames = 3000;

// The test's own generator (splitmix64), independent of the library's.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t state_;
};

// FNV-1a over 32-bit words.
class TraceHash {
public:
    void add(int32_t word) {
        value_ ^= static_cast<uint32_t>(word);
        value_ *= 0x100000001B3u;
    }
    void add(LightColor colour) {
        add(colour.red);
        add(colour.green);
        add(colour.blue);
    }
    void add(const LightCell& cell) {
        for (int32_t word : {cell.red, cell.green, cell.blue, cell.red2, cell.green2, cell.blue2, cell.level,
                             cell.phase, cell.step, cell.meter, cell.rippleStart}) {
            add(word);
        }
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xCBF29CE484222325u;
};

struct GridPosition {
    int32_t row;
    int32_t column;
};

// Corners, the bursts' edge origins with rings of their own, and a press
// just outside the grid.
constexpr GridPosition kEdgePositions[] = {
    {0, 0}, {0, 21}, {5, 0}, {5, 21}, {1, 21}, {2, 21}, {3, 0}, {3, 21}, {4, 0}, {-1, 3}, {2, 22},
};

struct Scenario {
    const char* name;
    Config config;
    // The callback overwrites a few words of random cells, as an application
    // may: the effects must cope with any value.
    bool meddles;
    // The run cycles through all four ripple effects, both directions and
    // both colour modes, switching with a new set-up every few hundred frames.
    bool switches;
    uint64_t expectedHash;
};

Config single(int32_t type, int32_t direction) { return {type, kMode, kBackground, direction, 0}; }
Config multi(int32_t type, int32_t direction) { return {type, kMode, kBackground, direction, 1}; }

const Scenario kScenarios[] = {
    {"row outward single", single(kRowRipple, 0), false, false, 0xAFD4BD1397E09E80u},
    {"row outward multi", multi(kRowRipple, 0), false, false, 0xD95CDDA7954FAD7Cu},
    {"row inward single", single(kRowRipple, 1), false, false, 0xB914550E83A3D111u},
    {"row inward multi", multi(kRowRipple, 1), false, false, 0xBCF15531CEDAEC69u},
    {"ring outward single", single(kRingRipple, 0), false, false, 0x5B3AB53B87C64AC8u},
    {"ring outward multi", multi(kRingRipple, 0), false, false, 0xC10731B27D928CA6u},
    {"ring inward single", single(kRingRipple, 1), false, false, 0x14FCCC871CFF9977u},
    {"ring inward multi", multi(kRingRipple, 1), false, false, 0x23D9FB2F2618562Bu},
    {"burst outward single", single(kBurstRipple, 0), false, false, 0x7E204DCF1CFFC8ADu},
    {"burst outward multi", multi(kBurstRipple, 0), false, false, 0xC1F51B375C76BF71u},
    {"burst inward single", single(kBurstRipple, 1), false, false, 0x82D781C1B680CACBu},
    {"burst inward multi", multi(kBurstRipple, 1), false, false, 0x9660F6350B721BB6u},
    {"auto outward single", single(kAutoRipple, 0), false, false, 0x73C45CDF56F5A4DDu},
    {"auto outward multi", multi(kAutoRipple, 0), false, false, 0xD8621BFDBF1C5D8Au},
    {"auto inward single", single(kAutoRipple, 1), false, false, 0x8DBC4312EF394C61u},
    {"auto inward multi", multi(kAutoRipple, 1), false, false, 0x5B832203E4029AC5u},
    {"row multi, cells overwritten", multi(kRowRipple, 1), true, false, 0x69830B3C6DC4F5DFu},
    {"row single, cells overwritten", single(kRowRipple, 0), true, false, 0x9D1B50A76FEDA86u},
    {"ring multi, cells overwritten", multi(kRingRipple, 0), true, false, 0xEABBA3EC0DDD67B8u},
    {"ring single, cells overwritten", single(kRingRipple, 1), true, false, 0x915739BB8FA13850u},
    {"burst multi, cells overwritten", multi(kBurstRipple, 0), true, false, 0x336A9EB10567E0AEu},
    {"burst single, cells overwritten", single(kBurstRipple, 1), true, false, 0x7B0FE87C1628A779u},
    {"auto multi, cells overwritten", multi(kAutoRipple, 0), true, false, 0x898D404C8A2DF3B7u},
    {"switching effects", single(kRingRipple, 0), false, true, 0xD49D78256401D9D9u},
    {"reactive key single", single(kReactiveKey, 0), false, false, 0xE09865E1A205D254u},
    {"reactive key multi", multi(kReactiveKey, 0), false, false, 0x1727A12BA0415BBAu},
    {"reactive cross single", single(kReactiveCross, 0), false, false, 0x27970659A3A6B7D2u},
    {"reactive cross multi, cells overwritten", multi(kReactiveCross, 0), true, false, 0x3E32C4044E0408D1u},
    {"chase single", single(kLedChase, 1), false, false, 0x8C568609C3BF232u},
    {"chase multi", multi(kLedChase, 0), false, false, 0x4BE924C07583ADE6u},
    {"twinkle single", single(kTwinkle, 0), false, false, 0x2BDFC89CCD987970u},
    {"twinkle multi, cells overwritten", multi(kTwinkle, 0), true, false, 0x748C6E484768C306u},
    {"streaks single", single(kRowStreaks, 0), false, false, 0x112A58BA1F2AC839u},
    {"streaks multi", multi(kRowStreaks, 1), false, false, 0x133DCD7ADAF7FEFEu},
    {"streaks single, cells overwritten", single(kRowStreaks, 1), true, false, 0x3A898628AD0CE408u},
};

// What the frame callback sees; one trace runs at a time.
TraceHash* trace = nullptr;
Dice* meddler = nullptr;

int recordFrame(LightCell* cells) {
    for (int i = 0; i < kKeyboardCells; ++i) {
        trace->add(cells[i]);
    }
    if (meddler != nullptr) {
        for (int n = meddler->below(4); n > 0; --n) {
            LightCell& cell = cells[meddler->below(kKeyboardCells)];
            switch (meddler->below(5)) {
            case 0: cell.level = meddler->between(-300, 600); break;
            case 1: cell.phase = meddler->between(-1, 3); break;
            case 2: cell.step = meddler->between(0, 25); break;
            case 3: cell.red = meddler->between(-10, 300); break;
            default: cell.red2 = meddler->between(-10, 300); break;
            }
        }
    }
    return 0;
}

GridPosition pressPosition(Dice& dice) {
    if (dice.chance(30)) {
        return kEdgePositions[dice.below(static_cast<int>(std::size(kEdgePositions)))];
    }
    if (dice.chance(20)) {  // along an edge of the grid
        return dice.chance(50) ? GridPosition{dice.chance(50) ? 0 : kRows - 1, dice.below(kColumns)}
                               : GridPosition{dice.below(kRows), dice.chance(50) ? 0 : kColumns - 1};
    }
    return {dice.below(kRows), dice.below(kColumns)};
}

void press(Dice& dice, TraceHash& hash) {
    const GridPosition at = pressPosition(dice);
    hash.add(CVelmorHid_keyClickedSendXY(at.row, at.column));
    hash.add(CVelmorHid_GetCurrentRippleLightColor());
}

// Storms that fill all 20 slots (some of them many presses between two
// frames), stretches of scattered presses, and quiet stretches in which the
// table drains.
void pressesBeforeFrame(int frame, Dice& dice, TraceHash& hash) {
    switch (frame / 150 % 4) {
    case 0:
        for (int n = dice.below(4); n > 0; --n) {
            press(dice, hash);
        }
        if (dice.chance(2)) {
            for (int n = 0; n < 25; ++n) {
                press(dice, hash);
            }
        }
        break;
    case 1:
    case 2:
        if (dice.chance(8)) {
            press(dice, hash);
        }
        break;
    default: break;
    }
}

constexpr int32_t kSwitchTypes[] = {kRowRipple, kRingRipple, kBurstRipple, kAutoRipple};

Config switchedConfig(Dice& dice) {
    const int32_t type = kSwitchTypes[dice.below(static_cast<int>(std::size(kSwitchTypes)))];
    return dice.chance(50) ? single(type, dice.below(2)) : multi(type, dice.below(2));
}

uint64_t runScenario(const Scenario& scenario, uint64_t seed) {
    TraceHash hash;
    Dice dice(seed);
    Dice meddling(seed ^ 0x5A5A5A5Au);
    trace = &hash;
    meddler = scenario.meddles ? &meddling : nullptr;
    CVelmorHid_SetKeyboardColorInfoDataStu(record(scenario.config), 104, "", true);
    for (int frame = 0; frame < kFrames; ++frame) {
        if (scenario.switches && frame % 250 == 249) {
            CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(record(switchedConfig(dice)));
        }
        pressesBeforeFrame(frame, dice, hash);
        if (dice.chance(10)) {
            const AutoRippleConfig started = CVelmorHid_GetCurrentAutoRippleLightConfig();
            for (int32_t word : {started.row, started.column, started.red, started.green, started.blue}) {
                hash.add(word);
            }
        }
        CVelmorHid_keyboardLightColorRuning(recordFrame);
    }
    trace = nullptr;
    meddler = nullptr;
    return hash.value();
}

TEST(FrameTrace, EveryFrameMatchesTheRecordedTrace) {
    CVelmorLight_Init();
    uint64_t seed = 1;
    for (const Scenario& scenario : kScenarios) {
        const uint64_t actual = runScenario(scenario, seed++);
        EXPECT_EQ(actual, scenario.expectedHash)
            << scenario.name << ": trace hash 0x" << std::hex << std::uppercase << actual;
    }
}

}  // namespace
}  // namespace lighting_test
