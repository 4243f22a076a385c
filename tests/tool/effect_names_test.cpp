// Every effect of the registries has its named constant in the public
// header and its name in the tool, and no constant names a missing effect.
#include <set>
#include <string>
#include <vector>

#include "lighting/effect_registry.h"
#include "lighting/side_effect_registry.h"
#include "tool/tool_runner.h"
#include "velmorSdk.h"

namespace {

struct NamedEffect {
    int32_t constant;
    const char* name;  // the effect's own name, as the tool lists it
};

const std::vector<NamedEffect> kKeyboardEffects = {
    {VELMOR_EFFECT_STATIC_LIGHT, "staticLight"},     {VELMOR_EFFECT_BREATHING, "breathing"},
    {VELMOR_EFFECT_GRADIENT_WAVE, "gradientWave"},   {VELMOR_EFFECT_PULSE, "pulse"},
    {VELMOR_EFFECT_PATTERN_WAVE, "patternWave"},     {VELMOR_EFFECT_LED_CHASE, "ledChase"},
    {VELMOR_EFFECT_REACTIVE_KEY, "reactiveKey"},     {VELMOR_EFFECT_ROW_RIPPLE, "rowRipple"},
    {VELMOR_EFFECT_RING_RIPPLE, "ringRipple"},       {VELMOR_EFFECT_TWINKLE, "twinkle"},
    {VELMOR_EFFECT_REACTIVE_CROSS, "reactiveCross"}, {VELMOR_EFFECT_KEY_METER, "keyMeter"},
    {VELMOR_EFFECT_AUTO_RIPPLE, "autoRipple"},       {VELMOR_EFFECT_ROW_STREAKS, "rowStreaks"},
    {VELMOR_EFFECT_BURST_RIPPLE, "burstRipple"},     {VELMOR_EFFECT_SENSING_METER, "sensingMeter"},
};
const std::vector<NamedEffect> kSideEffects = {
    {VELMOR_EFFECT_SIDE_STATIC, "sideStatic"}, {VELMOR_EFFECT_SIDE_BREATHING, "sideBreathing"},
    {VELMOR_EFFECT_SIDE_WAVE, "sideWave"},     {VELMOR_EFFECT_SIDE_COLLISION, "sideCollision"},
    {VELMOR_EFFECT_SIDE_PULSE, "sidePulse"},   {VELMOR_EFFECT_SIDE_OFF, "sideOff"},
};

// The types a registry knows, found by asking it about every small number.
template <class Find>
std::set<int32_t> registryTypes(Find find) {
    std::set<int32_t> types;
    for (int32_t type = -1024; type <= 1024; ++type) {
        if (find(type) != nullptr) types.insert(type);
    }
    return types;
}

std::set<int32_t> constantsOf(const std::vector<NamedEffect>& effects) {
    std::set<int32_t> constants;
    for (const NamedEffect& effect : effects) constants.insert(effect.constant);
    return constants;
}

TEST(EffectNames, EveryRegistryEffectHasItsConstant) {
    EXPECT_EQ(registryTypes(velmor::lighting::findKeyboardEffect), constantsOf(kKeyboardEffects));
    EXPECT_EQ(registryTypes(velmor::lighting::findSideEffect), constantsOf(kSideEffects));
}

class EffectNamesInTheTool : public ToolTest {};

TEST_F(EffectNamesInTheTool, TheToolListsEveryEffectUnderItsNameAndConstant) {
    ToolRun run = velmor("preview --list");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    std::set<std::string> listed(lines.begin(), lines.end());
    for (const auto* effects : {&kKeyboardEffects, &kSideEffects}) {
        for (const NamedEffect& effect : *effects) {
            std::string type = std::to_string(effect.constant);
            std::string line = "  " + std::string(3 - std::min<size_t>(3, type.size()), ' ') + type + "  " + effect.name;
            EXPECT_EQ(listed.count(line), 1u) << line;
        }
    }
}

}  // namespace
