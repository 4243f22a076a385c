// The generated udev rules: one rule per row of the support list, each
// giving the logged-in user its hidraw nodes, and no rule for anything else.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <set>
#include <string>

namespace {

// A file that cannot be opened reads as an empty string. For the support list that leaves no ids,
// and the count check in the test fails.
std::string read(const char* path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

using Id = std::pair<std::string, std::string>;

std::set<Id> supportedIds() {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(cJSON_Parse(read(VELMOR_SUPPORT_LIST).c_str()), cJSON_Delete);
    std::set<Id> ids;
    const cJSON* row = nullptr;
    cJSON_ArrayForEach(row, cJSON_GetObjectItemCaseSensitive(json.get(), "supportHidList")) {
        // Lower case is needed because the rule pattern accepts only the digits a to f in that
        // form. The strings are copied, so they outlive the JSON tree.
        ids.emplace(lower(cJSON_GetObjectItemCaseSensitive(row, "Vid")->valuestring),
                    lower(cJSON_GetObjectItemCaseSensitive(row, "Pid")->valuestring));
    }
    return ids;
}

TEST(UdevRules, EverySupportedKeyboardAndNothingElseGetsUserAccess) {
    const std::set<Id> supported = supportedIds();
    ASSERT_EQ(supported.size(), 24u);
    const std::regex rule(
        R"re(KERNEL=="hidraw\*", SUBSYSTEM=="hidraw", ATTRS\{idVendor\}=="([0-9a-f]{4})", )re"
        R"re(ATTRS\{idProduct\}=="([0-9a-f]{4})", TAG\+="uaccess")re");
    // A multiset keeps repeated rules. The set comparison below would hide a doubled one; the size
    // comparison shows it, as 25 against 24.
    std::multiset<Id> ruled;
    std::istringstream lines(read(VELMOR_UDEV_RULES));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::smatch match;
        // regex_match has to cover the whole line, so a rule with anything extra at its end fails.
        ASSERT_TRUE(std::regex_match(line, match, rule)) << line;
        ruled.emplace(match[1], match[2]);
    }
    EXPECT_EQ(std::set<Id>(ruled.begin(), ruled.end()), supported);
    EXPECT_EQ(ruled.size(), supported.size());
}

}  // namespace
