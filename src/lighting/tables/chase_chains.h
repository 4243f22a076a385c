// The order in which a keyboard's LEDs are wired, by key-count group: a
// serpentine over the grid rows that the group's LEDs occupy, the first row
// left to right, the next right to left, and so on.
#pragma once

namespace velmor::lighting {

struct ChaseChain {
    int firstRow;
    int width;
};

ChaseChain chaseChainFor(int keyCount);

// Grid cell number (row * 22 + column) of chain index `index`.
int chaseChainCell(ChaseChain chain, int index);

}  // namespace velmor::lighting
