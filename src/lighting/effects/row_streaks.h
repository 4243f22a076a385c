// Type 15: a light runs along each row, the six rows ten ticks apart.
#pragma once

namespace velmor::lighting::rowStreaks {

void setUp();
void frameStep();

}  // namespace velmor::lighting::rowStreaks
