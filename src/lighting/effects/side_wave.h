// Side type 2: every participating strip LED starts from its model's level or
// colour, so that a wave runs along the strip.
#pragma once

namespace velmor::lighting::sideWave {

void setUp();
void frameStep();

}  // namespace velmor::lighting::sideWave
