/*
 * Checks the tables that map model names to wave groups and collision segments, without running
 * any lighting. Most of the tests walk the names by index and feed each one back into the lookups,
 * so a new name is covered at once, but the totals of 85 names and 20 groups are fixed here and
 * must change with the tables.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "lighting/tables/side_models.h"

namespace velmor::lighting {
namespace {

std::string lowered(const char* name) {
    std::string s(name);
    for (char& c : s) {
        // std::tolower is undefined for negative values, so the character goes through unsigned
        // char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

TEST(SideModels, EightyFiveDistinctShortNamesInTwentyGroups) {
    ASSERT_EQ(sideModelNameCount(), 85);
    std::set<std::string> seen;
    std::map<int, int> namesPerGroup;
    for (int i = 0; i < sideModelNameCount(); ++i) {
        const char* name = sideModelName(i);
        EXPECT_LE(std::strlen(name), 24u) << name;
        // Compared in lower case because the lookups ignore case: two spellings of one name would
        // collide.
        EXPECT_TRUE(seen.insert(lowered(name)).second) << "listed twice: " << name;
        ++namesPerGroup[sideWaveGroupIndex(name)];
    }
    // Twenty different keys from 0 to 19 leave no gap, and an unmatched name would add the key -1.
    ASSERT_EQ(namesPerGroup.size(), 20u);
    EXPECT_EQ(namesPerGroup.begin()->first, 0);
    EXPECT_EQ(namesPerGroup.rbegin()->first, 19);
    for (const auto& [group, names] : namesPerGroup) {
        EXPECT_GE(names, 1) << "group " << group;
        EXPECT_LE(names, 25) << "group " << group;
    }
}

TEST(SideModels, NamesMatchIgnoringCase) {
    EXPECT_EQ(sideWaveGroupIndex("Tarvel 61"), 0);
    EXPECT_EQ(sideWaveGroupIndex("tARVEL 61"), 0);
    EXPECT_EQ(sideWaveGroupIndex("Tarvel 6"), -1);
    EXPECT_EQ(sideWaveGroupIndex("Tarvel 61 "), -1);
    EXPECT_EQ(sideWaveGroupIndex(""), -1);
    EXPECT_EQ(sideWaveGroupFor("No Such Board"), nullptr);
    EXPECT_EQ(sideCollisionSegmentFor("No Such Board"), kDefaultCollisionSegment);
    EXPECT_EQ(sideCollisionSegmentFor("ULMAR 18 PAD"), 4);
}

// The wave's start points: levels inside 0-255, thresholds 4-26, colours on
// the colour wheel's edge so that the wheel step moves them.
TEST(SideModels, WaveGroupsHoldUsableStartPoints) {
    // Names share groups, so the set visits each group once; a failed lookup would show up as a
    // null member.
    std::set<const SideWaveGroup*> groups;
    for (int i = 0; i < sideModelNameCount(); ++i) {
        groups.insert(sideWaveGroupFor(sideModelName(i)));
    }
    for (const SideWaveGroup* group : groups) {
        ASSERT_NE(group, nullptr);
        EXPECT_GE(group->threshold, 4);
        EXPECT_LE(group->threshold, 26);
        ASSERT_GE(group->ledCount, 1);
        // Bounds the index into `colours` below.
        ASSERT_LE(group->ledCount, kSideWaveMaxLeds);
        for (int j = 0; j < group->ledCount; ++j) {
            const LightColor c = group->colours[j];
            // The comparisons add up as 0 or 1: (255, 58, 0) has one full and one empty channel.
            const int full = (c.red == 255) + (c.green == 255) + (c.blue == 255);
            const int empty = (c.red == 0) + (c.green == 0) + (c.blue == 0);
            EXPECT_TRUE(full >= 1 && empty >= 1) << "LED " << j;
        }
    }
}

TEST(SideModels, SegmentsNeverPassTheSideCells) {
    for (int i = 0; i < sideModelNameCount(); ++i) {
        const int segment = sideCollisionSegmentFor(sideModelName(i));
        EXPECT_GE(segment, 1);
        EXPECT_LE(segment, kSideWaveMaxLeds);
    }
}

}  // namespace
}  // namespace velmor::lighting
