/*
 * Checks how the set-up calls turn a handed-over record into the shared state in velmor::lighting,
 * which the tests read directly. The full set-ups take the effect together with facts about the
 * device, such as key count, model name and side LED list, while the HaveChanged calls replace the
 * effect and leave those facts alone. Several tests therefore make a full set-up first and then
 * look at what a second call changed or kept. The state is global, so some tests first put in a
 * value that differs from the expected one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "lighting/frame_runner.h"
#include "lighting/light_state.h"

namespace lighting_test {
namespace {

namespace lighting = velmor::lighting;

std::vector<int32_t> sideList() { return {lighting::sideLedList.begin(), lighting::sideLedList.end()}; }

// Runs first in its process (ctest runs every test on its own).
TEST(LightConfigAtLoad, StartsWithTheDocumentedDefaults) {
    // No fixture runs before these checks, so they see the values from static initialisation. Type
    // -1 differs from 0, which is a real effect.
    EXPECT_EQ(lighting::keyboardConfig.type, -1);
    EXPECT_EQ(lighting::sideConfig.type, -1);
    EXPECT_EQ(lighting::keyCount, 104);
    EXPECT_EQ(lighting::ledCount, 131);
    EXPECT_STREQ(lighting::modelName, "");
    EXPECT_FALSE(lighting::sideLightOn);
    EXPECT_EQ(lighting::rippleColourIndex, -1);
    EXPECT_TRUE(lighting::sideLedList.empty());
}

using LightConfig = LightingTest;

TEST_F(LightConfig, DirectionSixAndSevenAreStoredAsZeroAndOne) {
    // Of these values only 6 and 7 are mapped; their neighbours 5 and 8, and a negative value,
    // pass through.
    const int32_t cases[][2] = {{6, 0}, {7, 1}, {5, 5}, {0, 0}, {1, 1}, {8, 8}, {-3, -3}};
    for (const auto& c : cases) {
        setKeyboard({0, {}, {}, c[0]});
        EXPECT_EQ(lighting::keyboardConfig.direction, c[1]) << c[0];
        CVelmorHid_SetSideColorInfoDataStuHaveChanged(record({0, {}, {}, c[0]}));
        EXPECT_EQ(lighting::sideConfig.direction, c[1]) << c[0];
        EXPECT_EQ(lighting::keyboardConfig.record.ledDirection, c[0]) << "the record is kept as handed over";
    }
}

TEST_F(LightConfig, AnyModeTypeButZeroIsMulticolour) {
    for (int32_t modeType : {0, 1, 2, -1}) {
        setKeyboard({0, {}, {}, 0, modeType});
        EXPECT_EQ(lighting::keyboardConfig.multicolour, modeType != 0) << modeType;
    }
}

TEST_F(LightConfig, LedCountFollowsKnownKeyCountsAndOtherwiseStays) {
    const int32_t known[][2] = {{61, 74},  {62, 74},  {63, 74},  {65, 74},  {68, 79},  {69, 79},
                                {82, 95},  {84, 95},  {83, 107}, {87, 107}, {88, 107}, {91, 107},
                                {98, 113}, {104, 131}, {108, 131}};
    for (const auto& row : known) {
        // 18 has no LED count of its own, so this call changes keyCount and leaves ledCount from
        // the row before.
        setKeyboard({0}, 18);
        setKeyboard({0}, row[0]);
        EXPECT_EQ(lighting::ledCount, row[1]) << row[0];
        EXPECT_EQ(lighting::keyCount, row[0]);
    }
    for (int32_t unknown : {64, 18, 0, -1, 1000}) {
        // Starting from 87 pins ledCount at 107, so a kept value can be told from a reset one.
        setKeyboard({0}, 87);
        setKeyboard({0}, unknown);
        EXPECT_EQ(lighting::ledCount, 107) << unknown;
        EXPECT_EQ(lighting::keyCount, unknown);
    }
}

TEST_F(LightConfig, ModelNameIsCutToItsBuffer) {
    const std::string exact(127, 'x');
    const std::string longer(300, 'y');
    struct Case {
        const char* given;
        std::string kept;
    };
    for (const Case& c : {Case{"KB-Alpha", "KB-Alpha"}, Case{exact.c_str(), exact},
                          Case{longer.c_str(), longer.substr(0, 127)}, Case{nullptr, ""}, Case{"", ""}}) {
        // The filler has no terminator, so the comparison holds only if the call writes one
        // itself, also for a null name. A name of 300 characters is cut to 127, which leaves room
        // for the terminator.
        std::memset(lighting::modelName, 'z', sizeof lighting::modelName);
        setKeyboard({0}, 104, c.given);
        EXPECT_EQ(std::string(lighting::modelName), c.kept);
    }
}

TEST_F(LightConfig, HaveChangedKeepsTheKeyboardFacts) {
    setKeyboard({0, {1, 2, 3}}, 87, "KB-Tenkey", true);
    CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(record({1, {4, 5, 6}, {}, 7, 1}));
    EXPECT_EQ(lighting::keyCount, 87);
    EXPECT_EQ(lighting::ledCount, 107);
    EXPECT_STREQ(lighting::modelName, "KB-Tenkey");
    EXPECT_TRUE(lighting::sideLightOn);
    EXPECT_EQ(lighting::keyboardConfig.type, 1);
    EXPECT_EQ(lighting::keyboardConfig.mode.blue, 6);
    EXPECT_EQ(lighting::keyboardConfig.direction, 1);
    EXPECT_TRUE(lighting::keyboardConfig.multicolour);

    setKeyboard({0}, 87, "KB-Tenkey", false);
    EXPECT_FALSE(lighting::sideLightOn);
}

TEST_F(LightConfig, SideSetReplacesTheListKeepingAtMostSixty) {
    CVelmorHid_SetSideColorInfoDataStu(record({0}), 0, {1, 0, 1});
    EXPECT_EQ(sideList(), (std::vector<int32_t>{1, 0, 1}));

    std::list<int32_t> many;
    for (int i = 0; i < 75; ++i) many.push_back(i);
    // The front of the list is kept: of the values 0 to 74, 0 to 59 remain.
    CVelmorHid_SetSideColorInfoDataStu(record({0}), 0, many);
    std::vector<int32_t> firstSixty;
    for (int i = 0; i < 60; ++i) firstSixty.push_back(i);
    EXPECT_EQ(sideList(), firstSixty);

    CVelmorHid_SetSideColorInfoDataStuHaveChanged(record({1, {9, 9, 9}}));
    EXPECT_EQ(sideList(), firstSixty);
    EXPECT_EQ(lighting::sideConfig.type, 1);

    CVelmorHid_SetSideColorInfoDataStu(record({0}), 0, {});
    EXPECT_TRUE(lighting::sideLedList.empty());
    // With an empty list in place, a changed record must not bring earlier entries back.
    CVelmorHid_SetSideColorInfoDataStuHaveChanged(record({0}));
    EXPECT_TRUE(lighting::sideLedList.empty());
}

TEST_F(LightConfig, SideAndKeyboardCopiesAreIndependent) {
    setKeyboard({2, {1, 1, 1}});
    CVelmorHid_SetSideColorInfoDataStu(record({4, {2, 2, 2}, {}, 6}), 0, {1});
    EXPECT_EQ(lighting::keyboardConfig.type, 2);
    EXPECT_EQ(lighting::keyboardConfig.mode.red, 1);
    EXPECT_EQ(lighting::sideConfig.type, 4);
    EXPECT_EQ(lighting::sideConfig.mode.red, 2);
    EXPECT_EQ(lighting::sideConfig.direction, 0);
}

TEST_F(LightConfig, KeyboardSetUpForgetsTheRippleColourAndPressesTakeIt) {
    setKeyboard({0});
    // Set by hand so that the next set-up has something to clear.
    lighting::autoRippleFlag = true;
    setKeyboard({0});
    EXPECT_EQ(lighting::rippleColourIndex, -1);
    EXPECT_FALSE(lighting::autoRippleFlag);
    EXPECT_EQ(CVelmorHid_keyClickedSendXY(6, 0), -1);
    EXPECT_EQ(lighting::rippleColourIndex, -1) << "a refused press changes nothing";
    // The first accepted press moves the index from -1 to 0, although effect type 0 does not react
    // to keys.
    EXPECT_EQ(CVelmorHid_keyClickedSendXY(5, 21), 0);
    EXPECT_EQ(lighting::rippleColourIndex, 0);
    CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(record({0}));
    EXPECT_EQ(lighting::rippleColourIndex, -1);
}

}  // namespace
}  // namespace lighting_test
