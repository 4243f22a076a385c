/*
 * Maps key counts to LED counts by exact match, so 64 gives no value rather than a neighbour's.
 */
#include "lighting/tables/led_counts.h"

namespace velmor::lighting {

namespace {

struct LedCountRow {
    int32_t keyCount;
    int32_t ledCount;
};

// The rows are not sorted by key count (83 follows 84), so the lookup scans them all.
constexpr LedCountRow kLedCounts[] = {
    {61, 74},  {62, 74},  {63, 74},  {65, 74},  {68, 79},  {69, 79},  {82, 95},   {84, 95},
    {83, 107}, {87, 107}, {88, 107}, {91, 107}, {98, 113}, {104, 131}, {108, 131},
};

}  // namespace

std::optional<int32_t> ledCountFor(int32_t keyCount) {
    for (const LedCountRow& row : kLedCounts) {
        if (row.keyCount == keyCount) {
            return row.ledCount;
        }
    }
    return std::nullopt;
}

}  // namespace velmor::lighting
