// The generated udev rules give the logged-in user the command interface of
// each supported keyboard, the interface the library itself selects, and no
// other hidraw node: not the keyboard's key-input interfaces, nothing of
// another device. The rules are run as udev runs them over the device chains
// sysfs builds for a hidraw node; the library's choice is found by plugging
// each supported keyboard into the simulated HID layer and listing it.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "simulator/simhid.h"
#include "velmorSdk.h"

namespace {

// A file that cannot be opened reads as an empty string. For the support list that leaves no ids,
// and the count check in the test fails.
std::string read(const char* path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Id {
    uint16_t vid;
    uint16_t pid;
};

std::vector<Id> supportedIds() {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(cJSON_Parse(read(VELMOR_SUPPORT_LIST).c_str()), cJSON_Delete);
    std::vector<Id> ids;
    const cJSON* row = nullptr;
    auto number = [](const cJSON* row, const char* name) {
        return static_cast<uint16_t>(std::stoul(cJSON_GetObjectItemCaseSensitive(row, name)->valuestring, nullptr, 16));
    };
    cJSON_ArrayForEach(row, cJSON_GetObjectItemCaseSensitive(json.get(), "supportHidList")) {
        ids.push_back({number(row, "Vid"), number(row, "Pid")});
    }
    return ids;
}

// A device as udev sees it, and the chain from a hidraw node up to the root
// hub, nearest first.
struct Device {
    std::string name;
    std::string subsystem;
    std::string driver;
    std::map<std::string, std::string> attributes;
};

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

// sysfs spells the ids with four lower-case hexadecimal digits and the
// interface number with two.
std::vector<Device> chainOf(const std::string& subsystem, const Id& id, int interfaceNumber) {
    const std::string interface = "1-1:1." + std::to_string(interfaceNumber);
    return {
        {subsystem == "hidraw" ? "hidraw4" : "input9", subsystem, "", {}},
        {"0003:" + hex(id.vid, 4) + ":" + hex(id.pid, 4) + ".0004", "hid", "hid-generic", {}},
        {interface, "usb", "usbhid", {{"bInterfaceNumber", hex(interfaceNumber, 2)}, {"bInterfaceClass", "03"}}},
        {"1-1", "usb", "usb", {{"idVendor", hex(id.vid, 4)}, {"idProduct", hex(id.pid, 4)}}},
        {"usb1:1.0", "usb", "hub", {{"bInterfaceNumber", "00"}, {"bInterfaceClass", "09"}}},
        {"usb1", "usb", "usb", {{"idVendor", "1d6b"}, {"idProduct", "0002"}}},
    };
}

struct Key {
    std::string name;       // SUBSYSTEM, ATTRS, GOTO, ...
    std::string attribute;  // of ATTRS{...}
    std::string operation;
    std::string value;
};

using Rule = std::vector<Key>;

// Every line is a rule of the keys below, with plain values or a value that
// ends in "*" (no other patterns, which this reading of the rules would not
// match as udev does).
std::vector<Rule> parseRules(const std::string& text) {
    static const std::regex key(R"re(([A-Z]+)(?:\{([A-Za-z]+)\})?(==|!=|=|\+=)"([^"*?\[]*\*?)")re");
    static const std::set<std::string> known{"KERNEL", "SUBSYSTEM", "SUBSYSTEMS", "DRIVERS", "ATTRS",
                                             "GOTO",   "LABEL",     "TAG"};
    std::vector<Rule> rules;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        Rule rule;
        std::string rest = line;
        std::smatch match;
        while (std::regex_search(rest, match, key, std::regex_constants::match_continuous)) {
            rule.push_back({match[1], match[2], match[3], match[4]});
            EXPECT_TRUE(known.count(match[1])) << line;
            rest = match.suffix();
            if (rest.rfind(", ", 0) == 0) rest = rest.substr(2);
        }
        EXPECT_EQ(rest, "") << line;
        rules.push_back(rule);
    }
    return rules;
}

bool valueMatches(const std::string& pattern, const std::string& text) {
    if (!pattern.empty() && pattern.back() == '*') return text.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return text == pattern;
}

bool isParentKey(const Key& key) { return key.name == "SUBSYSTEMS" || key.name == "DRIVERS" || key.name == "ATTRS"; }

bool matchesDevice(const Key& key, const Device& device) {
    if (key.name == "SUBSYSTEMS") return valueMatches(key.value, device.subsystem);
    if (key.name == "DRIVERS") return valueMatches(key.value, device.driver);
    auto found = device.attributes.find(key.attribute);
    return found != device.attributes.end() && valueMatches(key.value, found->second);
}

// udev's reading: KERNEL and SUBSYSTEM are the node's own; SUBSYSTEMS, DRIVERS and ATTRS
// (all of them ==) must all match one device of the chain; GOTO jumps
// forward to its LABEL.
bool tagsUaccess(const std::vector<Rule>& rules, const std::vector<Device>& chain) {
    bool tagged = false;
    std::string jumpingTo;
    for (const Rule& rule : rules) {
        if (!jumpingTo.empty()) {
            if (rule.size() == 1 && rule[0].name == "LABEL" && rule[0].value == jumpingTo) jumpingTo.clear();
            continue;
        }
        bool matches = true;
        for (const Key& key : rule) {
            const std::string* own = key.name == "SUBSYSTEM" ? &chain[0].subsystem
                                     : key.name == "KERNEL"  ? &chain[0].name
                                                             : nullptr;
            if (own != nullptr) matches = matches && (valueMatches(key.value, *own) == (key.operation == "=="));
            if (isParentKey(key)) {
                EXPECT_EQ(key.operation, "==");
            }
        }
        bool parentFound = false;
        for (const Device& device : chain) {
            bool all = true;
            for (const Key& key : rule) all = all && (!isParentKey(key) || matchesDevice(key, device));
            parentFound = parentFound || all;
        }
        if (!matches || !parentFound) continue;
        for (const Key& key : rule) {
            if (key.name == "TAG" && key.operation == "+=" && key.value == "uaccess") tagged = true;
            if (key.name == "GOTO") jumpingTo = key.value;
        }
    }
    EXPECT_EQ(jumpingTo, "") << "a GOTO without its LABEL after it";
    return tagged;
}

// The interfaces the library lists, of a device that has interfaces 0 to 3.
std::set<int> interfacesTheLibrarySelects(const Id& id) {
    simhid::reset();
    simhid::DeviceDescription device;
    device.vendorId = id.vid;
    device.productId = id.pid;
    device.interfaces = {{0, 1}, {1, 1}, {2, 6}, {3, 1}};
    simhid::addDevice(device);
    std::list<std::string> paths;
    CVelmorHid_GetHidInfoList(paths);
    std::set<int> interfaces;
    for (const std::string& path : paths) {
        size_t mark = path.find("#mi_");
        if (mark != std::string::npos) interfaces.insert(std::stoi(path.substr(mark + 4, 2)));
    }
    simhid::reset();
    return interfaces;
}

std::set<int> interfacesTheRulesOpen(const std::vector<Rule>& rules, const Id& id, const std::string& subsystem) {
    std::set<int> opened;
    for (int number = 0; number <= 3; ++number) {
        if (tagsUaccess(rules, chainOf(subsystem, id, number))) opened.insert(number);
    }
    return opened;
}

TEST(UdevRules, OnlyTheCommandInterfaceThatTheLibrarySelectsIsOpenedToTheUser) {
    ASSERT_EQ(CVelmorHid_Init(), 0);
    const std::vector<Rule> rules = parseRules(read(VELMOR_UDEV_RULES));
    const std::vector<Id> supported = supportedIds();
    ASSERT_EQ(supported.size(), 24u);
    std::set<int> commandInterfaces;
    for (const Id& id : supported) {
        SCOPED_TRACE(hex(id.vid, 4) + ":" + hex(id.pid, 4));
        const std::set<int> selected = interfacesTheLibrarySelects(id);
        ASSERT_EQ(selected.size(), 1u);
        commandInterfaces.insert(*selected.begin());
        EXPECT_EQ(interfacesTheRulesOpen(rules, id, "hidraw"), selected);
        // The keyboard's input device, which also sits on its interfaces, is not a hidraw node.
        EXPECT_EQ(interfacesTheRulesOpen(rules, id, "input"), std::set<int>{});
    }
    EXPECT_EQ(commandInterfaces, (std::set<int>{2, 3}));  // the gamepad modes take 3
    for (const Id& other : {Id{0x046D, 0xC077}, Id{0x7E57, 0x0001}, Id{0x0001, 0x1087}}) {
        SCOPED_TRACE(hex(other.vid, 4) + ":" + hex(other.pid, 4));
        EXPECT_EQ(interfacesTheRulesOpen(rules, other, "hidraw"), std::set<int>{});
    }
}

}  // namespace
