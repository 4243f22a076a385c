// The side strip's animated cells: one per sideLedList entry, in strip order.
#pragma once

#include <algorithm>

#include "lighting/light_state.h"

namespace velmor::lighting {

inline int animatedSideCellCount() {
    return static_cast<int>(std::min<size_t>(sideLedList.size(), kSideCellCount));
}

template <typename Visit>
void forEachAnimatedSideCell(Visit visit) {
    const int count = animatedSideCellCount();
    for (int i = 0; i < count; ++i) {
        visit(sideCells[i]);
    }
}

}  // namespace velmor::lighting
