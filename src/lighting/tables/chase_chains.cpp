/*
 * Chooses a serpentine by key count and computes each cell from the chain index, so no list of
 * cells is stored. A key count outside the groups gets the full-width chain.
 */
#include "lighting/tables/chase_chains.h"

#include "velmorSdk.h"

namespace velmor::lighting {

namespace {

struct ChaseChainGroup {
    int keyCounts[4];
    ChaseChain chain;
};

// A zero key count ends a group's list.
constexpr ChaseChainGroup kChaseChainGroups[] = {
    {{61, 62, 63, 65}, {1, 15}},
    {{68, 69}, {1, 16}},
    {{82, 84}, {0, 16}},
    {{83, 87, 88, 91}, {0, 18}},
    {{98}, {0, 19}},
};

constexpr ChaseChain kDefaultChain = {0, 22};
constexpr int kGridColumns = VELMOR_GRID_COLUMNS;

}  // namespace

ChaseChain chaseChainFor(int keyCount) {
    for (const ChaseChainGroup& group : kChaseChainGroups) {
        for (int count : group.keyCounts) {
            // Without the zero test, a key count of 0 would match a group's unused slots.
            if (count != 0 && count == keyCount) {
                return group.chain;
            }
        }
    }
    return kDefaultChain;
}

// For chain {1, 15}, index 14 gives cell 36 and index 15 turns back at column 14 of the next row,
// cell 58.
int chaseChainCell(ChaseChain chain, int index) {
    const int chainRow = index / chain.width;
    const int offset = index % chain.width;
    const int column = chainRow % 2 == 0 ? offset : chain.width - 1 - offset;
    return (chain.firstRow + chainRow) * kGridColumns + column;
}

}  // namespace velmor::lighting
