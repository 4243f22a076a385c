/*
 * Checks the conversion of hex text to a 32-bit number against a table of texts and expected
 * values, with one parameterised test that runs once per row.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "device/hex.h"

namespace {

struct HexCase {
    const char* text;
    uint32_t value;
};

// gtest prints parameters through this operator, so a failing row shows its quoted text.
std::ostream& operator<<(std::ostream& out, const HexCase& c) { return out << '"' << c.text << '"'; }

class HexTextToUint32 : public testing::TestWithParam<HexCase> {};

TEST_P(HexTextToUint32, ConvertsBareDigits) {
    EXPECT_EQ(velmor::device::hexTextToUint32(GetParam().text), GetParam().value);
}

// Digits add up in 32-bit arithmetic that wraps: "1G" is 16 + 0xFFFFFFFF, which comes to 15.
INSTANTIATE_TEST_SUITE_P(Cases, HexTextToUint32,
                         testing::Values(HexCase{"1F", 31}, HexCase{"1f", 31}, HexCase{"00ff", 255},
                                         HexCase{"", 0}, HexCase{"7E57", 0x7E57},
                                         HexCase{"FFFFFFFF", 0xFFFFFFFFu},
                                         // digits beyond the eighth from the right add nothing
                                         HexCase{"123456789", 0x23456789u},
                                         // a foreign character is the all-bits-set digit
                                         HexCase{"G", 0xFFFFFFFFu},
                                         HexCase{"1G", 0xFFFFFFFFu + 16u}));

}  // namespace
