// Type 11: a press lights the key's whole row and column, which then fade.
// Its set-up is reactiveKey's.
#pragma once

#include <cstdint>

namespace velmor::lighting::reactiveCross {

void frameStep();
void press(int32_t row, int32_t column);

}  // namespace velmor::lighting::reactiveCross
