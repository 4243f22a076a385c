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
#include "lighting/effects/sensing_meter.h"
#include "lighting/effects/static_light.h"
#include "lighting/effects/twinkle.h"
#include "lighting/light_state.h"
#include "lighting/type_table.h"
#include "velmorSdk.h"

namespace velmor::lighting {

namespace {

// The header's list, each row with its effect's hooks.
#define VELMOR_REGISTRY_ROW(suffix, name, type) {name::kHooks, VELMOR_EFFECT_##suffix},
constexpr KeyboardEffect kKeyboardEffects[] = {VELMOR_KEYBOARD_EFFECTS(VELMOR_REGISTRY_ROW)};
#undef VELMOR_REGISTRY_ROW

}  // namespace

// A row that is found can still lack a hook, so callers need to test both the row and the hook
// before calling.
const KeyboardEffect* findKeyboardEffect(int32_t type) { return findByType(kKeyboardEffects, type); }

// Looked up afresh on each call, so a changed configuration type takes effect at once, even if the
// cells still hold what the previous effect's set-up wrote.
const KeyboardEffect* currentKeyboardEffect() { return findKeyboardEffect(keyboardConfig.type); }

}  // namespace velmor::lighting
