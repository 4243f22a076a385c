// Handing the two configurations to the engine: each Set replaces the group's
// working copy and restarts its effect from the set-up.
#pragma once

#include <cstdint>
#include <list>

#include "velmorSdk.h"

namespace velmor::lighting {

// Keeps the keyboard facts too: key count, LED count, model name (cut to 127
// characters; null counts as empty) and the side-light switch.
void setKeyboardConfig(const ColorInfoDataStu& record, int32_t keyCount, const char* modelName, bool sideLightOn);
void changeKeyboardConfig(const ColorInfoDataStu& record);

// Moves the first 60 entries of sideLeds into sideLedList.
void setSideConfig(const ColorInfoDataStu& record, std::list<int32_t>& sideLeds);
void changeSideConfig(const ColorInfoDataStu& record);

}  // namespace velmor::lighting
