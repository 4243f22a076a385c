// Type 5: a single light runs along the keyboard's LED chain, leaving a
// fading trail (single colour) or pulsing through the step palette.
#pragma once

namespace velmor::lighting::ledChase {

void setUp();
void frameStep();

}  // namespace velmor::lighting::ledChase
