// The effects' names as the C interface lists them: every effect the engine
// runs, once, in type order, under its name, before any initialiser.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lighting/effect_registry.h"
#include "lighting/side_effect_registry.h"
#include "velmorSdk.h"

namespace {

using Names = const VelmorEffectName* (*)(int32_t*);
using Pairs = std::vector<std::pair<int32_t, std::string>>;

// Copies the table into pairs that gtest can compare and print. The count starts at -1, so a
// function that never sets it yields an empty list.
Pairs listed(Names names) {
    int32_t count = -1;
    const VelmorEffectName* effects = names(&count);
    Pairs pairs;
    for (int32_t i = 0; i < count; ++i) pairs.emplace_back(effects[i].type, effects[i].name);
    return pairs;
}

// The types the engine has a row for, within a span wider than any type.
template <class Find>
std::set<int32_t> engineTypes(Find find) {
    // Asks for each of the 2049 values in turn, since the lookup answers for one type at a time.
    // An effect outside the span would go unnoticed.
    std::set<int32_t> types;
    for (int32_t type = -1024; type <= 1024; ++type) {
        if (find(type) != nullptr) types.insert(type);
    }
    return types;
}

TEST(EffectNames, TheKeyboardEffectsAreTheEnginesInTypeOrderUnderTheirNames) {
    Pairs effects = listed(velmor_KeyboardEffectNames);
    EXPECT_EQ(effects.front(), (std::pair<int32_t, std::string>{VELMOR_EFFECT_STATIC_LIGHT, "staticLight"}));
    // Indexes by type, which works only while the keyboard types run from 0 without a gap up to
    // this one.
    EXPECT_EQ(effects[VELMOR_EFFECT_ROW_RIPPLE], (std::pair<int32_t, std::string>{7, "rowRipple"}));
    EXPECT_EQ(effects.back(), (std::pair<int32_t, std::string>{VELMOR_EFFECT_SENSING_METER, "sensingMeter"}));
    std::set<int32_t> types;
    std::set<std::string> names;
    for (size_t i = 0; i < effects.size(); ++i) {
        if (i > 0) {
            // Strictly rising types rule out duplicates as well as disorder.
            EXPECT_LT(effects[i - 1].first, effects[i].first);
        }
        types.insert(effects[i].first);
        names.insert(effects[i].second);
    }
    // Two effects sharing a name would make the set smaller than the list.
    EXPECT_EQ(names.size(), effects.size());
    // Equal sets catch both an effect missing from the list and a listed type the engine does not
    // know.
    EXPECT_EQ(types, engineTypes(velmor::lighting::findKeyboardEffect));
}

TEST(EffectNames, TheSideEffectsAreTheEnginesInTypeOrderUnderTheirNames) {
    // Spelled out in full, so adding a side effect means adding its row here.
    EXPECT_EQ(listed(velmor_SideEffectNames), (Pairs{{0, "sideStatic"},
                                                     {1, "sideBreathing"},
                                                     {2, "sideWave"},
                                                     {3, "sideCollision"},
                                                     {4, "sidePulse"},
                                                     {5, "sideOff"}}));
    std::set<int32_t> types;
    for (const auto& [type, name] : listed(velmor_SideEffectNames)) types.insert(type);
    EXPECT_EQ(types, engineTypes(velmor::lighting::findSideEffect));
}

TEST(EffectNames, TheTableIsTheLibrarysOwnWithOrWithoutACount) {
    int32_t count = 0;
    const VelmorEffectName* withCount = velmor_KeyboardEffectNames(&count);
    // Compares pointers, not contents: both calls must return the same table.
    EXPECT_EQ(velmor_KeyboardEffectNames(nullptr), withCount);
    EXPECT_EQ(velmor_SideEffectNames(nullptr), velmor_SideEffectNames(&count));
    // The keyboard call above set count too, so this 6 was written by the side call.
    EXPECT_EQ(count, 6);
}

}  // namespace
