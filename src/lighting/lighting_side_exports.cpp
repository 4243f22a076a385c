// The lighting family's exports for ripples, automatic ripples and the side
// strip. The three readers answer whether or not the family is enabled.
#include "frame/frame.h"
#include "frame/status.h"
#include "lighting/effects/auto_ripple.h"
#include "lighting/effects/ripple_slots.h"
#include "lighting/effects/side_collision.h"
#include "lighting/side_frame.h"
#include "velmorSdk.h"

using velmor::frame::exportCall;
namespace lighting = velmor::lighting;

extern "C" {

VELMOR_API LightColor CVelmorHid_GetCurrentRippleLightColor() {
    return exportCall(true, LightColor{}, [] { return lighting::rippleSlots::currentRippleColour(); });
}

VELMOR_API AutoRippleConfig CVelmorHid_GetCurrentAutoRippleLightConfig() {
    return exportCall(true, AutoRippleConfig{}, [] { return lighting::autoRipple::takeConfig(); });
}

VELMOR_API void CVelmorHid_sideLightColorRuning(LightFrameCallback frame) {
    exportCall(velmor::frame::lightingEnabled, [&] { lighting::runSideFrame(frame); });
}

VELMOR_API SideCollisionConfig CVelmorHid_GetSideCollisionLightRuningConfig() {
    return exportCall(true, SideCollisionConfig{}, [] { return lighting::sideCollision::config(); });
}

}  // extern "C"
