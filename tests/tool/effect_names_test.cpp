// The tool's effects are the library's: `velmor preview --list` lists them
// under the library's names, and an effect is taken by its name in any case
// or by its number.
#include <string>
#include <vector>

#include "tool/tool_runner.h"
#include "velmorSdk.h"

namespace {

std::vector<std::string> listingOf(const VelmorEffectName* (*names)(int32_t*)) {
    int32_t count = 0;
    const VelmorEffectName* effects = names(&count);
    std::vector<std::string> lines;
    for (int32_t i = 0; i < count; ++i) {
        std::string number = std::to_string(effects[i].type);
        lines.push_back("  " + std::string(3 - number.size(), ' ') + number + "  " + effects[i].name);
    }
    return lines;
}

class EffectNames : public ToolTest {};

TEST_F(EffectNames, TheListIsTheLibrarysEffectsInItsOrder) {
    ToolRun run = velmor("preview --list");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> expected{"keyboard effects (velmor preview EFFECT):"};
    for (const std::string& line : listingOf(velmor_KeyboardEffectNames)) expected.push_back(line);
    expected.push_back("side effects (velmor preview --side EFFECT):");
    for (const std::string& line : listingOf(velmor_SideEffectNames)) expected.push_back(line);
    EXPECT_EQ(linesOf(run.out), expected);
}

// The simulated models have no side strip: a side effect the tool takes is
// refused only for the model.
TEST_F(EffectNames, AnEffectIsTakenByItsNameInAnyCaseOrByItsNumber) {
    struct Case {
        std::string effect;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {"rowRipple", 0, ""},
        {"ROWRIPPLE", 0, ""},
        {"7", 0, ""},
        {"102", 0, ""},
        {"row_ripple", 2, "unknown effect row_ripple"},
        {"10", 2, "unknown effect 10"},
        {"--side SIDEWAVE", 2, "has no side light strip"},
        {"--side 5", 2, "has no side light strip"},
        {"--side staticLight", 2, "unknown side effect staticLight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        ToolRun run = velmor("preview " + c.effect + " --frames 1 --out " + file("effect.gif"));
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

}  // namespace
