// Side type 4: the side twin of the keyboard's pulse, sharing its pause flag
// and counter.
#pragma once

namespace velmor::lighting::sidePulse {

void setUp();
void frameStep();

}  // namespace velmor::lighting::sidePulse
