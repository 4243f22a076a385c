/*
 * Matches a model name to a wave group number, then uses that number to pick a start table the
 * compiler has built from the group's LED count. The name lookup also serves the collision
 * segments, which are keyed by the same group numbers.
 */
#include <array>

#include "lighting/colour_wheel.h"
#include "lighting/tables/side_models.h"

namespace velmor::lighting {

namespace {

// The group number is a position in kWaveGroupLedCounts and is repeated in the collision groups,
// so reordering the counts means renumbering both.
struct SideModelName {
    const char* name;
    int waveGroup;
};

// Model names by wave group, in matching order.
constexpr SideModelName kSideModelNames[] = {
    {"Tarvel 61", 0}, {"Tarvel 61 SE", 0}, {"Tarvel 61 Pro", 0}, {"Tarvel 68", 0}, {"Tarvel 68 SE", 0},
    {"Tarvel 68 Pro", 0}, {"Tarvel 84", 0}, {"Tarvel 84 SE", 0}, {"Tarvel 84 Pro", 0}, {"Tarvel 87", 0},
    {"Tarvel 87 SE", 0}, {"Tarvel 87 Pro", 0}, {"Tarvel 98", 0}, {"Tarvel 98 SE", 0}, {"Tarvel 98 Pro", 0},
    {"Tarvel 104", 0}, {"Tarvel 104 SE", 0}, {"Tarvel 104 Pro", 0}, {"Tarvel 108", 0}, {"Tarvel 108 SE", 0},
    {"Tarvel 108 Pro", 0}, {"Tarvel Mini", 0}, {"Tarvel Mini HE", 0}, {"Tarvel Lite", 0}, {"Tarvel Lite HE", 0},
    {"Quorrin 87 HE", 1}, {"Quorrin 98 HE", 1}, {"Quorrin 104 HE", 1}, {"Quorrin 108 HE", 1},
    {"Quorrin 87 Max", 1}, {"Quorrin 98 Max", 1}, {"Quorrin 104 Max", 1}, {"Quorrin 108 Max", 1},
    {"Mivok 75", 2}, {"Mivok 75 HE", 2}, {"Mivok 82", 2}, {"Mivok 82 HE", 2}, {"Mivok 84", 2}, {"Mivok 84 HE", 2},
    {"Brellan 61", 3}, {"Brellan 63", 3}, {"Brellan 65", 3}, {"Brellan 65 HE", 3}, {"Brellan 68", 3},
    {"Ostrid 60", 4}, {"Ostrid 60 HE", 4}, {"Ostrid 61", 4}, {"Ostrid 61 HE", 4}, {"Ostrid 62", 4},
    {"Caldrin 87", 5}, {"Caldrin 88", 5}, {"Caldrin 91", 5}, {"Caldrin 91 HE", 5},
    {"Vessik 98", 6}, {"Vessik 98 HE", 6}, {"Vessik 100", 6}, {"Vessik 100 HE", 6},
    {"Ulmar 18 Pad", 7}, {"Ulmar 21 Pad", 7}, {"Ulmar 34 Pad", 7},
    {"Pryne 104", 8}, {"Pryne 104 HE", 8}, {"Pryne 108", 8},
    {"Sorvat 108 Deck", 9}, {"Sorvat 108 Deck HE", 9}, {"Sorvat 104 Deck", 9},
    {"Halvik 68", 10}, {"Halvik 68 HE", 10}, {"Halvik 69", 10},
    {"Drennal 82", 11}, {"Drennal 84", 11},
    {"Fyrrow 87", 12}, {"Fyrrow 87 HE", 12},
    {"Jaskel 61 Air", 13}, {"Jaskel 68 Air", 13},
    {"Keldon 65", 14}, {"Keldon 65 HE", 14},
    {"Lorvin 83", 15}, {"Lorvin 83 HE", 15},
    {"Nuvrel 98", 16}, {"Nuvrel 98 Max", 16},
    {"Ombrin 104 Max", 17}, {"Ombrin 108 Max", 17},
    {"Rastel 108 Studio", 18},
    {"Wyndel 87 Studio", 19},
};

// Participating strip LEDs of each wave group; everything else of a group
// follows from this count by the rules below.
constexpr int kWaveGroupLedCounts[] = {26, 51, 45, 16, 12, 21, 18, 8, 33, 40,
                                       24, 30, 36, 10, 14, 20, 28, 48, 52, 32};
constexpr int kWaveGroups = sizeof(kWaveGroupLedCounts) / sizeof(kWaveGroupLedCounts[0]);

// Levels climb from 10 at both ends of the strip to 240 in its middle; the
// first half starts falling; the colours go once around the wheel.
constexpr SideWaveGroup makeWaveGroup(int ledCount) {
    // Value initialisation leaves the entries past ledCount at zero.
    SideWaveGroup group{};
    group.ledCount = ledCount;
    group.threshold = ledCount / 2;
    // This is the largest fromEnd reached, so the peak is exactly 240. It is a divisor below, so a
    // group needs at least three LEDs.
    const int halfSpan = (ledCount - 1) / 2;
    for (int j = 0; j < ledCount; ++j) {
        const int fromEnd = j < ledCount - 1 - j ? j : ledCount - 1 - j;
        // Multiplying before dividing keeps the integer slope: with 16 LEDs halfSpan is 7, LED 1
        // gets 10 + 230 / 7 = 42, and LEDs 7 and 8 both get 240.
        group.levels[j] = static_cast<uint8_t>(10 + 230 * fromEnd / halfSpan);
        // The last LED stops one step short of a full turn, so the first colour is not repeated at
        // the far end.
        group.colours[j] = wheelColour(j * kWheelTurn / ledCount);
    }
    return group;
}

constexpr std::array<SideWaveGroup, kWaveGroups> makeWaveGroups() {
    std::array<SideWaveGroup, kWaveGroups> groups{};
    for (int g = 0; g < kWaveGroups; ++g) {
        groups[g] = makeWaveGroup(kWaveGroupLedCounts[g]);
    }
    return groups;
}

// Being constexpr, the table is ready before any run-time initialisation, and pointers into it
// stay valid throughout the run.
constexpr std::array<SideWaveGroup, kWaveGroups> kWaveGroupTable = makeWaveGroups();

// The names use groups 0 to 19, so a dropped count would leave the last group without a table
// entry.
static_assert(kWaveGroups == 20);
static_assert(sizeof(kSideModelNames) / sizeof(kSideModelNames[0]) == 85);
// The bounds fit the present counts: 8 LEDs give threshold 4 and 52 give 26. A group outside that
// range needs them changed.
static_assert([] {
    for (const SideWaveGroup& group : kWaveGroupTable) {
        if (group.ledCount > kSideWaveMaxLeds || group.threshold < 4 || group.threshold > 26) return false;
    }
    return true;
}());

// ASCII-only, so that the application's locale cannot change a match.
bool sameNameIgnoringCase(const char* a, const char* b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Testing only a's end is enough, because a shorter b shows up as a difference at its
    // terminator.
    for (; *a != '\0' && lower(*a) == lower(*b); ++a, ++b) {
    }
    // Equal only if both strings ended together, so "Mivok 75" does not match "Mivok 75 HE".
    return lower(*a) == lower(*b);
}

}  // namespace

// Needs a null-terminated string; an empty one matches no entry and gives -1.
int sideWaveGroupIndex(const char* modelName) {
    for (const SideModelName& entry : kSideModelNames) {
        if (sameNameIgnoringCase(entry.name, modelName)) {
            return entry.waveGroup;
        }
    }
    return -1;
}

const SideWaveGroup* sideWaveGroupFor(const char* modelName) {
    const int index = sideWaveGroupIndex(modelName);
    return index < 0 ? nullptr : &kWaveGroupTable[index];
}

int sideModelNameCount() { return static_cast<int>(sizeof(kSideModelNames) / sizeof(kSideModelNames[0])); }

// The index is not checked and must lie from 0 to sideModelNameCount() - 1.
const char* sideModelName(int index) { return kSideModelNames[index].name; }

}  // namespace velmor::lighting
