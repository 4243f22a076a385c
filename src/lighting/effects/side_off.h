// Side type 5: the strip dark.
#pragma once

namespace velmor::lighting::sideOff {

void setUp();
void frameStep();

}  // namespace velmor::lighting::sideOff
