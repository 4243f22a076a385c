// Type 16: a press lights the key, then its hexagonal neighbourhood in two
// rings that follow the rows' stagger.
#pragma once

#include <cstdint>

namespace velmor::lighting::burstRipple {

void setUp();
void frameStep();
void press(int32_t row, int32_t column);

}  // namespace velmor::lighting::burstRipple
