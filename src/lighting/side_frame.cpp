/*
 * Steps the current side effect, then reports the side cells; the callback still runs when the
 * light is off or the type has no row.
 */
#include "lighting/side_frame.h"

#include "lighting/light_state.h"
#include "lighting/side_effect_registry.h"

namespace velmor::lighting {

void runSideFrame(LightFrameCallback frame) {
    if (sideLightOn) {
        const SideEffect* effect = findSideEffect(sideConfig.type);
        if (effect != nullptr && effect->frameStep != nullptr) {
            effect->frameStep();
        }
    }
    if (frame != nullptr) {
        frame(sideCells);
    }
}

}  // namespace velmor::lighting
