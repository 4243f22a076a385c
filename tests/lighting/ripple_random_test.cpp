/*
 * Pins the generator behind the ripples to a fixed sequence and range, and checks that it keeps
 * its state apart from std::rand; draws reseeds on each call, so equal seeds must give equal
 * values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "lighting/ripple_random.h"

namespace velmor::lighting {
namespace {

std::vector<int32_t> draws(uint32_t seed, int count) {
    seedRippleRandom(seed);
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(drawRippleRandom());
    }
    return values;
}

// The automatic ripples' order is fixed by these values on every platform.
TEST(RippleRandom, SeedThreeGivesTheSameSequenceEverywhere) {
    EXPECT_EQ(draws(3, 6), (std::vector<int32_t>{17747, 7107, 10365, 8312, 20622, 15796}));
    EXPECT_EQ(draws(3, 6), draws(3, 6));
    EXPECT_NE(draws(3, 6), draws(4, 6));
}

TEST(RippleRandom, ValuesStayWithinTheRange) {
    for (int32_t value : draws(12345, 10000)) {
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kRippleRandomMax);
    }
}

TEST(RippleRandom, TheApplicationsRandStateIsLeftAlone) {
    std::srand(7);
    // The comma operator drops the first value and keeps the second, which 100 draws in between
    // must not shift.
    const int expected = (std::rand(), std::rand());
    std::srand(7);
    std::rand();
    draws(3, 100);
    EXPECT_EQ(std::rand(), expected);
}

}  // namespace
}  // namespace velmor::lighting
