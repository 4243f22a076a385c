// Type 0: every key in the mode colour at full level; no frame step.
#pragma once

#include <cstdint>

namespace velmor::lighting::staticLight {

void setUp();

}  // namespace velmor::lighting::staticLight
