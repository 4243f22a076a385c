// Type 4: like the gradient wave, from the layout's pattern tables.
#pragma once

#include <cstdint>

namespace velmor::lighting::patternWave {

void setUp();
void frameStep();

}  // namespace velmor::lighting::patternWave
