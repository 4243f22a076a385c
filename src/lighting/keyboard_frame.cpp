/*
 * Looks up the current effect on each call and runs its hook, if it has one; what a press changes
 * reaches the callback with the next frame.
 */
#include "lighting/keyboard_frame.h"

#include "frame/status.h"
#include "lighting/effect_registry.h"
#include "lighting/light_state.h"

namespace velmor::lighting {

void runKeyboardFrame(LightFrameCallback frame) {
    const KeyboardEffect* effect = currentKeyboardEffect();
    if (effect != nullptr && effect->frameStep != nullptr) {
        effect->frameStep();
    }
    if (frame != nullptr) {
        frame(keyboardCells);
    }
}

int32_t pressKey(int32_t row, int32_t column) {
    if (!frame::validArguments(insideGrid(row, column))) {
        return -1;
    }
    // Reset before the hook runs, because a ripple's press may store its own colour index here,
    // which a later reset would overwrite.
    rippleColourIndex = 0;
    const KeyboardEffect* effect = currentKeyboardEffect();
    if (effect != nullptr && effect->press != nullptr) {
        effect->press(row, column);
    }
    return 0;
}

}  // namespace velmor::lighting
