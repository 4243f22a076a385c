// The effects' names, from the header's effect lists: what the tool and the
// bindings list and take an effect's name from.
#include <cstddef>

#include "frame/status.h"
#include "velmorSdk.h"

namespace {

#define VELMOR_EFFECT_NAME_ROW(suffix, name, type) {VELMOR_EFFECT_##suffix, #name},
constexpr VelmorEffectName kKeyboardEffectNames[] = {VELMOR_KEYBOARD_EFFECTS(VELMOR_EFFECT_NAME_ROW)};
constexpr VelmorEffectName kSideEffectNames[] = {VELMOR_SIDE_EFFECTS(VELMOR_EFFECT_NAME_ROW)};
#undef VELMOR_EFFECT_NAME_ROW

template <size_t N>
const VelmorEffectName* table(const VelmorEffectName (&names)[N], int32_t* count) {
    return velmor::frame::exportCall(true, static_cast<const VelmorEffectName*>(nullptr), [&] {
        if (count != nullptr) *count = static_cast<int32_t>(N);
        return &names[0];
    });
}

}  // namespace

extern "C" {

VELMOR_API const VelmorEffectName* velmor_KeyboardEffectNames(int32_t* count) {
    return table(kKeyboardEffectNames, count);
}

VELMOR_API const VelmorEffectName* velmor_SideEffectNames(int32_t* count) { return table(kSideEffectNames, count); }

}  // extern "C"
