// Type 1: the whole board fades out and in, colour after colour, with a dark
// pause between two colours.
#pragma once

#include <cstdint>

namespace velmor::lighting::breathing {

void setUp();
void frameStep();

}  // namespace velmor::lighting::breathing
