// velmor list and velmor info: the road's first step, as an application
// takes it: list the paths, query each, look its model up in the tables.
#include "keyboards.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>

#include <cjson/cJSON.h>

#include "commands.h"
#include "platform.h"

namespace velmor::tool {

namespace {

// The mask keeps the low 16 bits, so an id that arrives sign-extended still prints as four digits:
// -1 gives FFFF, and 0x5AC gives 05AC.
std::string hexId(int32_t id) { return fmt::format("{:04X}", id & 0xFFFF); }

std::string usbId(int vid, int pid) { return hexId(vid) + ":" + hexId(pid); }

// The support rows hold their ids as text, so the numbers go through hexId and are compared
// ignoring case. Leading zeros count: 0x5AC becomes "05AC" and would not match a row spelled
// "5ac". The first matching row wins and is returned by value, since the list ends with the call.
std::optional<SupportInfoStu> supportRow(int vid, int pid) {
    std::list<SupportInfoStu> rows;
    CVelmorHid_GetSupportInfoList(rows);
    for (const SupportInfoStu& row : rows) {
        if (strcasecmp(row.Vid, hexId(vid).c_str()) == 0 && strcasecmp(row.Pid, hexId(pid).c_str()) == 0) {
            return row;
        }
    }
    return std::nullopt;
}

// A listed path spells its interface number "mi_NN" (after the node and
// a '#' on Linux, among the device's ids on Windows).
int interfaceOf(const std::string& path) {
    // atoi stops at the first character that is not a digit, so "mi_02" gives 2 whatever text
    // follows. A path without the mark gives -1, which keeps it apart from interface 0.
    size_t mark = path.find("mi_");
    return mark == std::string::npos ? -1 : std::atoi(path.c_str() + mark + 3);
}

// Works from the ids the system reports, so findCommandInterface can turn away a foreign device
// before the library queries it.
SupportInfoStu supportedRow(const std::string& node, const NodeIdentity& system) {
    std::optional<SupportInfoStu> row = supportRow(system.vid, system.pid);
    if (!row) {
        throw identityRefusal(fmt::format("{} belongs to device {}, which is not a supported keyboard; nothing was sent "
                                       "(velmor models lists the supported ones)",
                                       node, usbId(system.vid, system.pid)));
    }
    return *row;
}

// The library's selection rule decides which interface takes commands (2,
// or 3 on the gamepad modes); its listing holds just those interfaces.
void checkCommandInterface(const std::string& node, const NodeIdentity& system, const SupportInfoStu& row,
                           const std::vector<std::string>& listed) {
    // The list holds the paths of this one node, and its first entry stands for the node. If that
    // entry says "mi_02" and the system says interface 1, the node is refused; an empty list means
    // the library did not select it at all.
    if (listed.empty() || interfaceOf(listed.front()) != system.interfaceNumber) {
        throw identityRefusal(fmt::format("{} is interface {} of the {} ({}), not its command interface; nothing was "
                                       "sent (velmor list shows the command interfaces)",
                                       node, system.interfaceNumber, row.nucName, usbId(system.vid, system.pid)));
    }
}

// Builds a new tree that passes to the caller. cJSON copies the strings it is given, so the
// temporaries from hexId need not outlive their statement.
cJSON* keyboardObject(const Keyboard& k) {
    cJSON* item = cJSON_CreateObject();
    cJSON_AddStringToObject(item, "path", k.path.c_str());
    cJSON_AddBoolToObject(item, "answered", k.answered);
    // The identity fields of a silent keyboard were never filled, so its object ends after the
    // reason. A script has to look at "answered" before it reads "vid" or the keys after it.
    if (!k.answered) {
        cJSON_AddStringToObject(item, "problem", k.silence.c_str());
        return item;
    }
    cJSON_AddStringToObject(item, "vid", hexId(k.device.vid).c_str());
    cJSON_AddStringToObject(item, "pid", hexId(k.device.pid).c_str());
    cJSON_AddStringToObject(item, "model", k.device.hidName);
    cJSON_AddStringToObject(item, "family", k.device.nucName);
    cJSON_AddStringToObject(item, "firmwareBuild", k.firmware.buildTime);
    // A missing support row shows as an empty string, while a missing description row below shows
    // as null; both keys stay present.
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
    return item;
}

std::string description(const Keyboard& keyboard) {
    if (!keyboard.model) return "-";
    return fmt::format("{}, {} keys", keyboard.model->likeName, keyboard.model->keyNum);
}

}  // namespace

std::list<std::string> attachedPaths() {
    std::list<std::string> paths;
    CVelmorHid_GetHidInfoList(paths);
    return paths;
}

std::vector<Keyboard> queryAll() {
    // One listing serves the whole loop, so each path passes the membership test in queryKeyboard
    // even if a keyboard is unplugged meanwhile.
    std::list<std::string> paths = attachedPaths();
    std::vector<Keyboard> keyboards;
    for (const std::string& path : paths) {
        try {
            keyboards.push_back(queryKeyboard(path, paths));
        } catch (const Failure& failure) {
            // Just this code is turned into a row; a failure with another code ends the whole
            // listing, along with the keyboards already collected.
            if (failure.code != kNoAnswer) throw;
            Keyboard silent;  // listed, but silent: shown without its identity
            silent.path = path;
            // The failure's own message is dropped. Asking mayOpen again picks the short reason
            // that the table shows in its last column and the JSON as "problem".
            silent.silence = mayOpen(nodeOf(path)) ? "did not answer the identity request"
                                                   : "may not be opened (velmor info " + nodeOf(path) + " says why)";
            keyboards.push_back(silent);
        }
    }
    return keyboards;
}

Keyboard queryKeyboard(const std::string& path, const std::list<std::string>& listed) {
    // The comparison is exact, so a bare node has to be turned into a listed path first, as
    // findCommandInterface does.
    if (std::find(listed.begin(), listed.end(), path) == listed.end()) {
        throw Failure(kNoKeyboard, fmt::format("no supported keyboard at {} (velmor list shows the paths)", path));
    }
    // Tested before the query, so that missing permission is not reported as a keyboard that did
    // not answer.
    if (!mayOpen(nodeOf(path))) throw noPermission(nodeOf(path));
    Keyboard keyboard;
    keyboard.path = path;
    keyboard.answered = true;
    if (!CVelmorHid_GetHidAndFirmwareInfoStu(path.c_str(), &keyboard.device, &keyboard.firmware)) {
        throw Failure(kNoAnswer, fmt::format("the keyboard at {} did not answer the identity request", path));
    }
    std::map<std::string, HidInfoStu> models;
    CVelmorHid_GetHidInfoStuMapList(models);
    // The description is looked up by the model name from the answer, the support row by ids.
    // Either may be missing without the other, and neither absence is a failure.
    if (auto row = models.find(keyboard.device.hidName); row != models.end()) keyboard.model = row->second;
    keyboard.support = supportRow(keyboard.device.vid, keyboard.device.pid);
    return keyboard;
}

Keyboard findCommandInterface(const std::string& given) {
    const std::string node = nodeOf(given);
    const std::list<std::string> listed = attachedPaths();
    std::vector<std::string> ofNode;
    for (const std::string& path : listed) {
        // Both forms of the argument are reduced to a node, so they meet the same checks below.
        if (nodeOf(path) == node) ofNode.push_back(path);
    }
    const std::optional<NodeIdentity> system = systemIdentity(node);
    // Without a system identity these checks are skipped, and the listing alone decides whether
    // the node is accepted.
    if (system) {
        // The ids come first: an unsupported device is named as such, rather than reported as a
        // permission problem.
        SupportInfoStu row = supportedRow(node, *system);
        // Without the udev rules the command interface may not be opened; as
        // they open nothing else, another interface is reported so as well.
        if (!mayOpen(node)) throw noPermission(node);
        checkCommandInterface(node, *system, row, ofNode);
    }
    // A bare node equals its own nodeOf; a longer listed path does not. Such a path must itself be
    // in the listing, so a wrong ending is refused even when its node is listed.
    const bool pathGiven = given != node;
    if (ofNode.empty() || (pathGiven && std::find(ofNode.begin(), ofNode.end(), given) == ofNode.end())) {
        throw Failure(kNoKeyboard, fmt::format("no supported keyboard at {} (velmor list shows the paths)", given));
    }
    Keyboard keyboard = queryKeyboard(pathGiven ? given : ofNode.front(), listed);
    // The ids in the keyboard's answer must agree with the system's before the caller gets the
    // keyboard to work with.
    if (system && (keyboard.device.vid != system->vid || keyboard.device.pid != system->pid)) {
        throw identityRefusal(fmt::format("{} is {} in sysfs but {} to the library; nothing was sent", node,
                                       usbId(system->vid, system->pid),
                                       usbId(keyboard.device.vid, keyboard.device.pid)));
    }
    return keyboard;
}

void printKeyboardJson(const std::vector<Keyboard>& keyboards) {
    cJSON* list = cJSON_CreateArray();
    // The array takes over each object, so they are released along with it. No keyboards gives an
    // empty array.
    for (const Keyboard& k : keyboards) cJSON_AddItemToArray(list, keyboardObject(k));
    printJson(list);
}

void printKeyboardJson(const Keyboard& keyboard) { printJson(keyboardObject(keyboard)); }

void printKeyboardTable(const std::vector<Keyboard>& keyboards) {
    using Row = std::array<std::string, 6>;
    // The headings are an ordinary first row, so they count towards the column widths.
    std::vector<Row> rows{{"PATH", "ID", "MODEL", "FAMILY", "FIRMWARE BUILD", "DESCRIPTION"}};
    for (const Keyboard& k : keyboards) {
        if (!k.answered) {
            rows.push_back({k.path, "-", "-", "-", "-", k.silence});
            continue;
        }
        rows.push_back({k.path, usbId(k.device.vid, k.device.pid), k.device.hidName,
                        k.device.nucName, k.firmware.buildTime, description(k)});
    }
    std::array<size_t, 6> width{};
    for (const Row& row : rows) {
        // Widths are counted in bytes. An id such as 05AC:0001 makes its column nine wide, and two
        // blanks follow it.
        for (size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
    }
    for (const Row& row : rows) {
        // The last column is printed without padding, so long descriptions and reasons leave no
        // trailing blanks.
        for (size_t c = 0; c + 1 < row.size(); ++c) say("{:<{}}  ", row[c], width[c]);
        say("{}\n", row.back());
    }
}

// Does not look at `answered`: it expects a keyboard from findCommandInterface, which throws
// instead of returning a silent one.
void printKeyboard(const Keyboard& k) {
    const FirmwareInfoStu& f = k.firmware;
    say("path            {}\n", k.path);
    say("vendor:product  {}\n", usbId(k.device.vid, k.device.pid));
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
    // CLI11 writes the flag while parsing, after this function has returned. The shared pointer
    // captured by the action keeps the value alive until then.
    auto json = std::make_shared<bool>(false);
    app->add_flag("--json", *json, "Print a JSON array for scripts");
    return {app, [json] {
                startLibrary(true);
                std::vector<Keyboard> keyboards = queryAll();
                // Tested before the empty case, so a script gets an array even when nothing is
                // attached.
                if (*json) {
                    printKeyboardJson(keyboards);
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
    auto json = std::make_shared<bool>(false);
    app->add_option("NODE", *path, "The keyboard's device node (/dev/hidrawN) or a path as velmor list shows it")
        ->required();
    app->add_flag("--json", *json, "Print a JSON object for scripts");
    return {app, [path, json] {
                startLibrary(true);
                // Throws before anything is printed, so a refused node leaves no partial output.
                Keyboard keyboard = findCommandInterface(*path);
                *json ? printKeyboardJson(keyboard) : printKeyboard(keyboard);
            }};
}

}  // namespace velmor::tool
