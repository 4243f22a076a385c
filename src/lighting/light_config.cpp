/*
 * Stores each new configuration in the shared state and then runs the set-up of the effect it
 * selects. The set-up comes last because effects read that state, such as the model name, while
 * they build their first cells.
 */
#include "lighting/light_config.h"

#include <algorithm>
#include <iterator>

#include "frame/fixed_text.h"
#include "lighting/effect_registry.h"
#include "lighting/light_state.h"
#include "lighting/side_effect_registry.h"
#include "lighting/tables/led_counts.h"

namespace velmor::lighting {

namespace {

// Every keyboard set-up forgets the ripple colour and the auto-ripple flag.
void runKeyboardSetUp() {
    rippleColourIndex = kNoRippleColour;
    autoRippleFlag = false;
    const KeyboardEffect* effect = currentKeyboardEffect();
    if (effect != nullptr && effect->setUp != nullptr) {
        effect->setUp();
    }
}

void runSideSetUp() {
    const SideEffect* effect = findSideEffect(sideConfig.type);
    if (effect != nullptr && effect->setUp != nullptr) {
        effect->setUp();
    }
}

}  // namespace

void setKeyboardConfig(const ColorInfoDataStu& record, int32_t keys, const char* name, bool sideLight) {
    keyboardConfig = makeLightConfig(record);
    frame::copyText(modelName, kModelNameSize, name);
    keyCount = keys;
    sideLightOn = sideLight;
    // An unknown key count keeps the previous LED count, although keyCount has already changed.
    if (const auto leds = ledCountFor(keys)) {
        ledCount = *leds;
    }
    runKeyboardSetUp();
}

// Key count, model name and side-light switch stay as the last full Set left them.
void changeKeyboardConfig(const ColorInfoDataStu& record) {
    keyboardConfig = makeLightConfig(record);
    runKeyboardSetUp();
}

void setSideConfig(const ColorInfoDataStu& record, std::list<int32_t>& sideLeds) {
    sideConfig = makeLightConfig(record);
    sideLedList.clear();
    auto kept = sideLeds.begin();
    // The minimum keeps the iterator inside a short list. With 75 entries, 60 are moved and 15
    // stay in the argument.
    std::advance(kept, std::min<size_t>(sideLeds.size(), kSideCellCount));
    sideLedList.splice(sideLedList.end(), sideLeds, sideLeds.begin(), kept);
    runSideSetUp();
}

// The LED list of the last full side Set stays in force.
void changeSideConfig(const ColorInfoDataStu& record) {
    sideConfig = makeLightConfig(record);
    runSideSetUp();
}

}  // namespace velmor::lighting
