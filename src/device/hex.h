#pragma once

#include <cstdint>

namespace velmor::device {

// Bare hexadecimal digits of either case to a number, wrapping modulo 2^32.
// Any other character counts as the all-bits-set digit; "" gives 0.
uint32_t hexTextToUint32(const char* text);

}  // namespace velmor::device
