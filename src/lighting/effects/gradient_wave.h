// Type 2: every key runs the same ramp (or walks the colour wheel) from a
// start point given by the board layout, so that a wave crosses the board.
#pragma once

#include <cstdint>

namespace velmor::lighting::gradientWave {

void setUp();
void frameStep();

}  // namespace velmor::lighting::gradientWave
