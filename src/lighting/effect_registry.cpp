/*
 * Maps each keyboard effect type to the functions that run it. Callers look up a row by type, or
 * by the type now in the keyboard configuration, and call its hooks for set-up, frames and key
 * presses. The table itself holds no changing state; that stays with the effects and the shared
 * cells.
 */
#include "lighting/effect_registry.h"

#include "lighting/effects/auto_ripple.h"
#include "lighting/effects/breathing.h"
#include "lighting/effects/burst_ripple.h"
#include "lighting/effects/gradient_wave.h"
#include "lighting/effects/key_meter.h"
#include "lighting/effects/led_chase.h"
#include "lighting/effects/pattern_wave.h"
#include "lighting/effects/pulse.h"
#include "lighting/effects/reactive_cross.h"
#include "lighting/effects/reactive_key.h"
#include "lighting/effects/ring_ripple.h"
#include "lighting/effects/row_ripple.h"
#include "lighting/effects/row_streaks.h"
#include "lighting/effects/static_light.h"
#include "lighting/effects/twinkle.h"
#include "lighting/light_state.h"
#include "lighting/type_table.h"

namespace velmor::lighting {

namespace {

// Every row has a set-up, but the other hooks may be null: static light has no frame step, and
// effects that ignore the keys have no press. Rows may share hooks, so a change to
// reactiveKey::setUp also reaches the reactive cross, and one to keyMeter::frameStep also reaches
// the sensing meter. The last column matters only in multicolour mode, where colour mixing reads
// it.
constexpr KeyboardEffect kKeyboardEffects[] = {
    {VELMOR_EFFECT_STATIC_LIGHT, staticLight::setUp, nullptr, nullptr, false},
    {VELMOR_EFFECT_BREATHING, breathing::setUp, breathing::frameStep, nullptr, false},
    {VELMOR_EFFECT_GRADIENT_WAVE, gradientWave::setUp, gradientWave::frameStep, nullptr, false},
    {VELMOR_EFFECT_PULSE, pulse::setUp, pulse::frameStep, nullptr, false},
    {VELMOR_EFFECT_PATTERN_WAVE, patternWave::setUp, patternWave::frameStep, nullptr, false},
    {VELMOR_EFFECT_LED_CHASE, ledChase::setUp, ledChase::frameStep, nullptr, true},
    {VELMOR_EFFECT_REACTIVE_KEY, reactiveKey::setUp, reactiveKey::frameStep, reactiveKey::press, true},
    {VELMOR_EFFECT_ROW_RIPPLE, rowRipple::setUp, rowRipple::frameStep, rowRipple::press, true},
    {VELMOR_EFFECT_RING_RIPPLE, ringRipple::setUp, ringRipple::frameStep, ringRipple::press, false},
    {VELMOR_EFFECT_TWINKLE, twinkle::setUp, twinkle::frameStep, nullptr, false},
    {VELMOR_EFFECT_REACTIVE_CROSS, reactiveKey::setUp, reactiveCross::frameStep, reactiveCross::press, true},
    {VELMOR_EFFECT_KEY_METER, keyMeter::setUp, keyMeter::frameStep, keyMeter::press, false},
    // Presses start nothing: the automatic ripples play by themselves.
    {VELMOR_EFFECT_AUTO_RIPPLE, autoRipple::setUp, autoRipple::frameStep, nullptr, false},
    {VELMOR_EFFECT_ROW_STREAKS, rowStreaks::setUp, rowStreaks::frameStep, nullptr, true},
    {VELMOR_EFFECT_BURST_RIPPLE, burstRipple::setUp, burstRipple::frameStep, burstRipple::press, true},
    // The sensing meter's bar moves only through CVelmorHid_HardwareSensingStatus.
    {VELMOR_EFFECT_SENSING_METER, keyMeter::setUp, keyMeter::frameStep, nullptr, false},
};

}  // namespace

// A row that is found can still lack a hook, so callers need to test both the row and the hook
// before calling.
const KeyboardEffect* findKeyboardEffect(int32_t type) { return findByType(kKeyboardEffects, type); }

// Looked up afresh on each call, so a changed configuration type takes effect at once, even if the
// cells still hold what the previous effect's set-up wrote.
const KeyboardEffect* currentKeyboardEffect() { return findKeyboardEffect(keyboardConfig.type); }

}  // namespace velmor::lighting
