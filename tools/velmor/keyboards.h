// The attached keyboards as the library reports them.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "velmorSdk.h"

namespace velmor::tool {

struct Keyboard {
    std::string path;
    bool answered = false;  // the identity query succeeded; the fields below are filled
    HidDeviceInfoStu device{};
    FirmwareInfoStu firmware{};
    std::optional<HidInfoStu> model;        // the description row of its model name
    std::optional<SupportInfoStu> support;  // the support row of its ids
};

std::list<std::string> attachedPaths();
// Asks the keyboard at a listed path who it is; a path that is not listed or
// does not answer is a Failure.
Keyboard queryKeyboard(const std::string& path, const std::list<std::string>& listed);

// Every listed keyboard; one that does not answer is kept, not answered.
std::vector<Keyboard> queryAll();

void printKeyboardTable(const std::vector<Keyboard>& keyboards);
void printKeyboard(const Keyboard& keyboard);

}  // namespace velmor::tool
