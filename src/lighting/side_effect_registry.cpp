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

constexpr std::initializer_list<SideEffect> kSideEffects = {
    {0, sideStatic::setUp, sideStatic::frameStep},
    {1, sideBreathing::setUp, sideBreathing::frameStep},
    {2, sideWave::setUp, sideWave::frameStep},
    {3, sideCollision::setUp, sideCollision::frameStep},
    {4, sidePulse::setUp, sidePulse::frameStep},
    {5, sideOff::setUp, sideOff::frameStep},
};

}  // namespace

const SideEffect* findSideEffect(int32_t type) { return findByType(kSideEffects, type); }

}  // namespace velmor::lighting
