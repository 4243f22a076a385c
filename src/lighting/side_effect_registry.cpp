/*
 * Binds each side effect type to its set-up and frame-step functions in a constant table, and
 * finds a row by scanning that table for an exact type match. The rows hold no state, so a caller
 * gets only function pointers to run.
 */
#include "lighting/side_effect_registry.h"

#include <initializer_list>

#include "lighting/effects/side_breathing.h"
#include "lighting/effects/side_collision.h"
#include "lighting/effects/side_off.h"
#include "lighting/effects/side_pulse.h"
#include "lighting/effects/side_static.h"
#include "lighting/effects/side_wave.h"
#include "lighting/type_table.h"

namespace velmor::lighting {

namespace {

// At namespace scope the list's backing array lives for the whole run, so the row pointers handed
// out stay valid.
constexpr std::initializer_list<SideEffect> kSideEffects = {
    {VELMOR_EFFECT_SIDE_STATIC, sideStatic::setUp, sideStatic::frameStep},
    {VELMOR_EFFECT_SIDE_BREATHING, sideBreathing::setUp, sideBreathing::frameStep},
    {VELMOR_EFFECT_SIDE_WAVE, sideWave::setUp, sideWave::frameStep},
    {VELMOR_EFFECT_SIDE_COLLISION, sideCollision::setUp, sideCollision::frameStep},
    {VELMOR_EFFECT_SIDE_PULSE, sidePulse::setUp, sidePulse::frameStep},
    {VELMOR_EFFECT_SIDE_OFF, sideOff::setUp, sideOff::frameStep},
};

}  // namespace

const SideEffect* findSideEffect(int32_t type) { return findByType(kSideEffects, type); }

}  // namespace velmor::lighting
