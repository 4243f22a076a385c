// Side type 0: the strip in the side mode colour at full level.
#pragma once

namespace velmor::lighting::sideStatic {

void setUp();
void frameStep();

}  // namespace velmor::lighting::sideStatic
