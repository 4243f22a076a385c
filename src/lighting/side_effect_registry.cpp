#include "lighting/side_effect_registry.h"

#include "lighting/effects/side_breathing.h"
#include "lighting/effects/side_collision.h"
#include "lighting/effects/side_off.h"
#include "lighting/effects/side_pulse.h"
#include "lighting/effects/side_static.h"
#include "lighting/effects/side_wave.h"
#include "lighting/type_table.h"
#include "velmorSdk.h"

namespace velmor::lighting {

namespace {

// The header's list, each row with its effect's hooks.
#define VELMOR_REGISTRY_ROW(suffix, name, type) {name::kHooks, VELMOR_EFFECT_##suffix},
constexpr SideEffect kSideEffects[] = {VELMOR_SIDE_EFFECTS(VELMOR_REGISTRY_ROW)};
#undef VELMOR_REGISTRY_ROW

}  // namespace

const SideEffect* findSideEffect(int32_t type) { return findByType(kSideEffects, type); }

}  // namespace velmor::lighting
