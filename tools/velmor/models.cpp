// velmor models: what the library supports, from its own tables: the
// keyboards by USB id, and the models by the name a keyboard reports, with
// their key counts, side strips and whether velmor draws their layout.
#include <map>
#include <memory>

#include <cjson/cJSON.h>

#include "commands.h"
#include "layouts.h"
#include "preview.h"

namespace velmor::tool {

namespace {

// A row of the library's table joined with the LED count of its side strip, so that both printers
// work from the same data.
struct Model {
    HidInfoStu row;
    int sideLeds;
};

// The map iterates in order of its keys, so the models come out sorted by name. The strip length
// is worked out from the name and key count together, once for each model.
std::vector<Model> describedModels() {
    std::map<std::string, HidInfoStu> rows;
    CVelmorHid_GetHidInfoStuMapList(rows);
    std::vector<Model> models;
    for (const auto& [name, row] : rows) models.push_back({row, sideStripLeds(name, row.keyNum)});
    return models;
}

// Zero LEDs means that there is no strip, and the table says so in words.
std::string sideLight(const Model& model) {
    return model.sideLeds > 0 ? fmt::format("{} LEDs", model.sideLeds) : "none";
}

void printTables(const std::list<SupportInfoStu>& keyboards, const std::vector<Model>& models) {
    say("Supported keyboards:\n  {:<9}  {}\n", "ID", "NAME");
    for (const SupportInfoStu& k : keyboards) say("  {}:{}  {}\n", k.Vid, k.Pid, k.nucName);
    say("\nModels (--model NAME):\n  {:<8}  {:<16}  {:>4}  {:<10}  {}\n", "NAME", "DESCRIPTION", "KEYS", "SIDE LIGHT",
        "LAYOUT");
    for (const Model& m : models) {
        // Null for a key count without a layout; such a model is still listed, as "not drawn".
        const Layout* layout = layoutFor(m.row.keyNum);
        say("  {:<8}  {:<16}  {:>4}  {:<10}  {}\n", m.row.hidName, m.row.likeName, m.row.keyNum, sideLight(m),
            layout != nullptr ? layout->name : "not drawn");
    }
}

// Root owns both arrays and, through them, every item, so root alone is handed to printJson.
void printModelsJson(const std::list<SupportInfoStu>& keyboards, const std::vector<Model>& models) {
    cJSON* root = cJSON_CreateObject();
    cJSON* list = cJSON_AddArrayToObject(root, "keyboards");
    for (const SupportInfoStu& k : keyboards) {
        cJSON* item = cJSON_CreateObject();
        cJSON_AddStringToObject(item, "vid", k.Vid);
        cJSON_AddStringToObject(item, "pid", k.Pid);
        cJSON_AddStringToObject(item, "name", k.nucName);
        cJSON_AddItemToArray(list, item);
    }
    // Reusing the variable loses nothing, since the first array already belongs to root.
    list = cJSON_AddArrayToObject(root, "models");
    for (const Model& m : models) {
        cJSON* item = cJSON_CreateObject();
        cJSON_AddStringToObject(item, "model", m.row.hidName);
        cJSON_AddStringToObject(item, "likeName", m.row.likeName);
        cJSON_AddNumberToObject(item, "keyNum", m.row.keyNum);
        cJSON_AddNumberToObject(item, "sideLeds", m.sideLeds);
        // Gives only whether a layout exists, where the text table prints its name.
        cJSON_AddBoolToObject(item, "layout", layoutFor(m.row.keyNum) != nullptr);
        cJSON_AddItemToArray(list, item);
    }
    printJson(root);
}

}  // namespace

Command addModelsCommand(CLI::App& parent) {
    CLI::App* app = parent.add_subcommand("models", "List the supported keyboards and the model names");
    // Lives on in the lambda, because the parser writes the flag after this function has returned.
    auto json = std::make_shared<bool>(false);
    app->add_flag("--json", *json, "Print a JSON object for scripts");
    return {app, [json] {
                startLibrary(false);
                std::list<SupportInfoStu> keyboards;
                CVelmorHid_GetSupportInfoList(keyboards);
                std::vector<Model> models = describedModels();
                *json ? printModelsJson(keyboards, models) : printTables(keyboards, models);
            }};
}

}  // namespace velmor::tool
