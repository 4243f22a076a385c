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

constexpr int32_t kSensingMeterType = 102;

constexpr KeyboardEffect kKeyboardEffects[] = {
    {0, staticLight::setUp, nullptr, nullptr, false},
    {1, breathing::setUp, breathing::frameStep, nullptr, false},
    {2, gradientWave::setUp, gradientWave::frameStep, nullptr, false},
    {3, pulse::setUp, pulse::frameStep, nullptr, false},
    {4, patternWave::setUp, patternWave::frameStep, nullptr, false},
    {5, ledChase::setUp, ledChase::frameStep, nullptr, true},
    {6, reactiveKey::setUp, reactiveKey::frameStep, reactiveKey::press, true},
    {7, rowRipple::setUp, rowRipple::frameStep, rowRipple::press, true},
    {8, ringRipple::setUp, ringRipple::frameStep, ringRipple::press, false},
    {9, twinkle::setUp, twinkle::frameStep, nullptr, false},
    {11, reactiveKey::setUp, reactiveCross::frameStep, reactiveCross::press, true},
    {12, keyMeter::setUp, keyMeter::frameStep, keyMeter::press, false},
    // Presses start nothing: the automatic ripples play by themselves.
    {14, autoRipple::setUp, autoRipple::frameStep, nullptr, false},
    {15, rowStreaks::setUp, rowStreaks::frameStep, nullptr, true},
    {16, burstRipple::setUp, burstRipple::frameStep, burstRipple::press, true},
    // The sensing meter's bar moves only through CVelmorHid_HardwareSensingStatus.
    {kSensingMeterType, keyMeter::setUp, keyMeter::frameStep, nullptr, false},
};

}  // namespace

const KeyboardEffect* findKeyboardEffect(int32_t type) { return findByType(kKeyboardEffects, type); }

const KeyboardEffect* currentKeyboardEffect() { return findKeyboardEffect(keyboardConfig.type); }

}  // namespace velmor::lighting
