// The keyboard effects by type: the frame export, the keyboard Set exports,
// key presses and colour mixing all dispatch through this one table.
//
// Adding a keyboard effect:
//   1. Add its row to VELMOR_KEYBOARD_EFFECTS in the public header, in type
//      order: the constant, the name and the type.
//   2. Write src/lighting/effects/<effect>.h and .cpp with the effect's hooks:
//      plain functions in namespace velmor::lighting::<name> that read the
//      configuration and cells of lighting/light_state.h and keep the effect's
//      own variables in the .cpp, and its kHooks in the header, which
//      effect_registry.cpp includes. A hook the effect lacks is nullptr; an
//      effect may reuse another effect's hooks.
#pragma once

#include <cstdint>

namespace velmor::lighting {

// An effect's hooks: its row of the table, but for the type.
struct KeyboardEffectHooks {
    // Fills the cells and the effect's own state; run by every keyboard Set
    // after the ripple colour index and the auto-ripple flag are reset.
    void (*setUp)();
    // One frame, run before the frame callback.
    void (*frameStep)();
    // An accepted key press (row 0-5, column 0-21), after the ripple colour
    // index was set to 0.
    void (*press)(int32_t row, int32_t column);
    // Multicolour mixing blends a cell on an odd step (other than 9) against
    // the next stepPalette colour instead of the background colour.
    bool mixesAgainstStepPalette;
};

struct KeyboardEffect : KeyboardEffectHooks {
    int32_t type;
};

// The row of `type`; null for a type that names no effect.
const KeyboardEffect* findKeyboardEffect(int32_t type);

// The row of the keyboard configuration's current type, or null.
const KeyboardEffect* currentKeyboardEffect();

}  // namespace velmor::lighting
