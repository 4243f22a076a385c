// The side-light effects by type, used by the side Set exports and the side
// frame export.
//
// Adding a side effect:
//   1. Write src/lighting/effects/<effect>.h and .cpp with its set-up and
//      frame step: plain functions in namespace velmor::lighting::<effect>
//      that read sideConfig, sideCells and sideLedList.
//   2. Add one row for its type to kSideEffects in side_effect_registry.cpp,
//      in type order. A hook the effect lacks is nullptr.
#pragma once

#include <cstdint>

namespace velmor::lighting {

struct SideEffect {
    int32_t type;
    void (*setUp)();      // run by every side Set
    void (*frameStep)();  // run by the side frame export while the side light is on
};

// The row of `type`; null for a type that names no side effect.
const SideEffect* findSideEffect(int32_t type);

}  // namespace velmor::lighting
