// Key bindings and bound macros of one loaded profile, for callers that make
// several changes before one save.
#pragma once

#include <tinyxml.h>

#include <list>

#include "velmorSdk.h"

namespace velmor::store::profile {

// The six texts of a `keyEvent` item, in the order it carries them.
struct KeyBinding {
    const char* keyCode;
    const char* keyChar;
    const char* operateType;
    const char* repeatNum;
    const char* mode;
    const char* Value;
};

// Appends an item to the profile's `keyEvent` section (none: nothing happens).
void addKeyBinding(TiXmlElement& profile, const KeyBinding& binding);
// Removes the first `keyEvent` item with this keyCode.
void removeKeyBinding(TiXmlElement& profile, const char* keyCode);

// Appends a `macro` with one `item` per event to the profile's `bindMacro`.
void addBoundMacro(TiXmlElement& profile, const char* index, const char* name, std::list<KeyOrMouseEventStu>& events);
// Removes the first bound macro that has any value equal to macroKey.
void removeBoundMacro(TiXmlElement& profile, const char* macroKey);

}  // namespace velmor::store::profile
