// How many LEDs a keyboard with a given number of keys has.
#pragma once

#include <cstdint>
#include <optional>

namespace velmor::lighting {

// The LED count of a known key count; none for any other.
std::optional<int32_t> ledCountFor(int32_t keyCount);

}  // namespace velmor::lighting
