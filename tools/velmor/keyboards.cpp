// velmor list and velmor info: the road's first step, as an application
// takes it: list the paths, query each, look its model up in the tables.
#include "keyboards.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include <cjson/cJSON.h>

#include "commands.h"
#include "tool.h"

namespace velmor::tool {

namespace {

std::string hexId(int32_t id) { return fmt::format("{:04X}", id & 0xFFFF); }

std::optional<SupportInfoStu> supportRow(const HidDeviceInfoStu& device) {
    std::list<SupportInfoStu> rows;
    CVelmorHid_GetSupportInfoList(rows);
    for (const SupportInfoStu& row : rows) {
        if (strcasecmp(row.Vid, hexId(device.vid).c_str()) == 0 &&
            strcasecmp(row.Pid, hexId(device.pid).c_str()) == 0) {
            return row;
        }
    }
    return std::nullopt;
}

std::string description(const Keyboard& keyboard) {
    if (!keyboard.model) return "-";
    return fmt::format("{}, {} keys", keyboard.model->likeName, keyboard.model->keyNum);
}

void printJson(const std::vector<Keyboard>& keyboards) {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> list(cJSON_CreateArray(), cJSON_Delete);
    for (const Keyboard& k : keyboards) {
        cJSON* item = cJSON_CreateObject();
        cJSON_AddStringToObject(item, "path", k.path.c_str());
        cJSON_AddBoolToObject(item, "answered", k.answered);
        if (!k.answered) {
            cJSON_AddItemToArray(list.get(), item);
            continue;
        }
        cJSON_AddStringToObject(item, "vid", hexId(k.device.vid).c_str());
        cJSON_AddStringToObject(item, "pid", hexId(k.device.pid).c_str());
        cJSON_AddStringToObject(item, "model", k.device.hidName);
        cJSON_AddStringToObject(item, "family", k.device.nucName);
        cJSON_AddStringToObject(item, "firmwareBuild", k.firmware.buildTime);
        cJSON_AddStringToObject(item, "listedAs", k.support ? k.support->nucName : "");
        if (k.model) {
            cJSON* row = cJSON_AddObjectToObject(item, "description");
            cJSON_AddStringToObject(row, "likeName", k.model->likeName);
            cJSON_AddNumberToObject(row, "keyNum", k.model->keyNum);
            cJSON_AddNumberToObject(row, "sizeWidth", k.model->SizeWidth);
            cJSON_AddNumberToObject(row, "sizeHeight", k.model->SizeHeight);
        } else {
            cJSON_AddNullToObject(item, "description");
        }
        cJSON_AddItemToArray(list.get(), item);
    }
    std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_Print(list.get()), cJSON_free);
    say("{}\n", text.get());
}

}  // namespace

std::list<std::string> attachedPaths() {
    std::list<std::string> paths;
    CVelmorHid_GetHidInfoList(paths);
    return paths;
}

std::vector<Keyboard> queryAll() {
    std::list<std::string> paths = attachedPaths();
    std::vector<Keyboard> keyboards;
    for (const std::string& path : paths) {
        try {
            keyboards.push_back(queryKeyboard(path, paths));
        } catch (const Failure& failure) {
            if (failure.code != kNoAnswer) throw;
            Keyboard silent;  // listed, but silent: shown without its identity
            silent.path = path;
            keyboards.push_back(silent);
        }
    }
    return keyboards;
}

Keyboard queryKeyboard(const std::string& path, const std::list<std::string>& listed) {
    if (std::find(listed.begin(), listed.end(), path) == listed.end()) {
        throw Failure(kNoKeyboard, fmt::format("no supported keyboard at {} (velmor list shows the paths)", path));
    }
    Keyboard keyboard;
    keyboard.path = path;
    keyboard.answered = true;
    if (!CVelmorHid_GetHidAndFirmwareInfoStu(path.c_str(), &keyboard.device, &keyboard.firmware)) {
        throw Failure(kNoAnswer, fmt::format("the keyboard at {} did not answer the identity request", path));
    }
    std::map<std::string, HidInfoStu> models;
    CVelmorHid_GetHidInfoStuMapList(models);
    if (auto row = models.find(keyboard.device.hidName); row != models.end()) keyboard.model = row->second;
    keyboard.support = supportRow(keyboard.device);
    return keyboard;
}

void printKeyboardTable(const std::vector<Keyboard>& keyboards) {
    using Row = std::array<std::string, 6>;
    std::vector<Row> rows{{"PATH", "ID", "MODEL", "FAMILY", "FIRMWARE BUILD", "DESCRIPTION"}};
    for (const Keyboard& k : keyboards) {
        if (!k.answered) {
            rows.push_back({k.path, "-", "-", "-", "-", "did not answer the identity request"});
            continue;
        }
        rows.push_back({k.path, hexId(k.device.vid) + ":" + hexId(k.device.pid), k.device.hidName,
                        k.device.nucName, k.firmware.buildTime, description(k)});
    }
    std::array<size_t, 6> width{};
    for (const Row& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
    }
    for (const Row& row : rows) {
        for (size_t c = 0; c + 1 < row.size(); ++c) say("{:<{}}  ", row[c], width[c]);
        say("{}\n", row.back());
    }
}

void printKeyboard(const Keyboard& k) {
    const FirmwareInfoStu& f = k.firmware;
    say("path            {}\n", k.path);
    say("vendor:product  {}:{}\n", hexId(k.device.vid), hexId(k.device.pid));
    say("manufacturer    {}\n", k.device.manufacturer);
    say("product         {}\n", k.device.product);
    say("listed as       {}\n", k.support ? k.support->nucName : "-");
    say("model           {}\n", k.device.hidName);
    say("family          {}\n", k.device.nucName);
    say("identity        {} {} {} {} {} {}\n", f.nucPart1, f.nucPart2, f.nucPart3, f.nucPart4, f.hidName,
        f.infoField6);
    say("firmware build  {}\n", f.buildTime);
    say("description     {}\n", description(k));
}

Command addListCommand(CLI::App& parent) {
    CLI::App* app = parent.add_subcommand("list", "List the attached supported keyboards");
    auto json = std::make_shared<bool>(false);
    app->add_flag("--json", *json, "Print a JSON array for scripts");
    return {app, [json] {
                startLibrary(true);
                std::vector<Keyboard> keyboards = queryAll();
                if (*json) {
                    printJson(keyboards);
                } else if (keyboards.empty()) {
                    say("no supported keyboard attached\n");
                } else {
                    printKeyboardTable(keyboards);
                }
            }};
}

Command addInfoCommand(CLI::App& parent) {
    CLI::App* app = parent.add_subcommand("info", "Show one keyboard's identity and firmware build");
    auto path = std::make_shared<std::string>();
    app->add_option("PATH", *path, "A path as velmor list shows it")->required();
    return {app, [path] {
                startLibrary(true);
                printKeyboard(queryKeyboard(*path, attachedPaths()));
            }};
}

}  // namespace velmor::tool
