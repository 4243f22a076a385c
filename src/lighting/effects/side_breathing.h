// Side type 1: the strip fades out and in, colour after colour, with a dark
// pause between two colours; its state is its own.
#pragma once

namespace velmor::lighting::sideBreathing {

void setUp();
void frameStep();

}  // namespace velmor::lighting::sideBreathing
