// The attached keyboards as the library reports them.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "tool.h"
#include "velmorSdk.h"

namespace velmor::tool {

struct Keyboard {
    std::string path;
    bool answered = false;  // the identity query succeeded; the fields below are filled
    std::string silence;    // why not, when not
    HidDeviceInfoStu device{};
    FirmwareInfoStu firmware{};
    std::optional<HidInfoStu> model;        // the description row of its model name
    std::optional<SupportInfoStu> support;  // the support row of its ids
};

std::list<std::string> attachedPaths();
// Asks the keyboard at a listed path who it is; a path that is not listed or
// does not answer is a Failure.
Keyboard queryKeyboard(const std::string& path, const std::list<std::string>& listed);

// The keyboard whose command interface is at `given`: a device node
// (/dev/hidrawN) or a path as velmor list shows it. The node's identity as
// the system gives it (sysfs on Linux, hidapi's enumeration on Windows) must
// be a supported keyboard and the interface the library selects for
// commands; anything else is a Failure (kNoKeyboard) before any report is
// sent. Simulated nodes on Linux have no sysfs entry: their identity is the
// listing's, unless VELMOR_SYSFS_ROOT gives a tree for them.
Keyboard findCommandInterface(const std::string& given);

// Every listed keyboard; one that does not answer is kept, not answered.
std::vector<Keyboard> queryAll();

void printKeyboardTable(const std::vector<Keyboard>& keyboards);
void printKeyboard(const Keyboard& keyboard);
void printKeyboardJson(const std::vector<Keyboard>& keyboards);
void printKeyboardJson(const Keyboard& keyboard);

}  // namespace velmor::tool
