// The side-light effects by type, used by the side Set exports and the side
// frame export.
//
// Adding a side effect:
//   1. Add its row to VELMOR_SIDE_EFFECTS in the public header, in type
//      order: the constant, the name and the type.
//   2. Write src/lighting/effects/<effect>.h and .cpp with its set-up and
//      frame step: plain functions in namespace velmor::lighting::<name>
//      that read sideConfig, sideCells and sideLedList, and its kHooks in the
//      header, which side_effect_registry.cpp includes. A hook the effect
//      lacks is nullptr.
#pragma once

#include <cstdint>

namespace velmor::lighting {

// An effect's hooks: its row of the table, but for the type.
struct SideEffectHooks {
    void (*setUp)();      // run by every side Set
    void (*frameStep)();  // run by the side frame export while the side light is on
};

struct SideEffect : SideEffectHooks {
    int32_t type;
};

// The row of `type`; null for a type that names no side effect.
const SideEffect* findSideEffect(int32_t type);

}  // namespace velmor::lighting
