// Every effect of the registries has its named constant in the public
// header, which carries the effect's name, and the tool lists the effect
// under that name; no constant names an effect the registries lack.
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lighting/effect_registry.h"
#include "lighting/side_effect_registry.h"
#include "tool/tool_runner.h"

namespace {

struct Constant {
    std::string suffix;  // after VELMOR_EFFECT_
    std::string name;    // the effect's name, from the constant's comment
};

// The constants of one effect enum of the header, by value.
std::map<int32_t, Constant> headerConstants(const std::string& enumName) {
    std::ifstream in(VELMOR_HEADER);
    std::stringstream text;
    text << in.rdbuf();
    std::string header = text.str();
    size_t start = header.find("enum " + enumName + " {");
    std::string body = header.substr(start, header.find("};", start) - start);
    std::map<int32_t, Constant> constants;
    std::regex row(R"(VELMOR_EFFECT_([A-Z0-9_]+) = (-?\d+),?\s*///< (\w+))");
    for (std::sregex_iterator m(body.begin(), body.end(), row), end; m != end; ++m) {
        constants[std::stoi((*m)[2])] = {(*m)[1], (*m)[3]};
    }
    return constants;
}

// rowRipple -> ROW_RIPPLE
std::string constantSuffixOf(const std::string& name) {
    std::string suffix;
    for (char c : name) {
        if (std::isupper(static_cast<unsigned char>(c))) suffix += '_';
        suffix += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return suffix;
}

template <class Find>
std::set<int32_t> registryTypes(Find find) {
    std::set<int32_t> types;
    for (int32_t type = -1024; type <= 1024; ++type) {
        if (find(type) != nullptr) types.insert(type);
    }
    return types;
}

class EffectNames : public ToolTest {};

TEST_F(EffectNames, EveryRegistryEffectHasItsConstantAndItsNameInTheTool) {
    ToolRun run = velmor("preview --list");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    std::set<std::string> listed(lines.begin(), lines.end());

    struct Registry {
        const char* enumName;
        std::set<int32_t> types;
    };
    const Registry registries[] = {
        {"VelmorKeyboardEffect", registryTypes(velmor::lighting::findKeyboardEffect)},
        {"VelmorSideEffect", registryTypes(velmor::lighting::findSideEffect)},
    };
    for (const Registry& registry : registries) {
        SCOPED_TRACE(registry.enumName);
        std::map<int32_t, Constant> constants = headerConstants(registry.enumName);
        std::set<int32_t> named;
        for (const auto& [type, constant] : constants) named.insert(type);
        EXPECT_EQ(named, registry.types);
        for (const auto& [type, constant] : constants) {
            EXPECT_EQ(constant.suffix, constantSuffixOf(constant.name));
            std::string number = std::to_string(type);
            std::string line = "  " + std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number + "  " +
                               constant.name;
            EXPECT_EQ(listed.count(line), 1u) << line;
        }
    }
}

}  // namespace
