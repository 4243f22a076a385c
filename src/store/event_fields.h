// Attribute bindings of the macro event record, shared by the profile's bound
// macros and the macro file.
#pragma once

#include <array>

#include "store/attributes.h"
#include "velmorSdk.h"

namespace velmor::store {

inline std::array<Field, 6> eventFields(KeyOrMouseEventStu& event) {
    return {{textField("mark", event.mark), textField("delay", event.delay), textField("type", event.type),
             textField("keyCode", event.keyCode), textField("codeName", event.codeName),
             textField("operateExplain", event.operateExplain)}};
}

}  // namespace velmor::store
