// The engine's own pseudo-random generator, with the srand/rand contract of
// the C library: the same seed gives the same sequence on every platform, and
// the application's rand() state is never touched.
#pragma once

#include <cstdint>

namespace velmor::lighting {

constexpr int32_t kRippleRandomMax = 32767;

// Restarts the sequence; before the first call the generator runs as if
// seeded with 1.
void seedRippleRandom(uint32_t seed);

// Next value of the sequence, 0 ... kRippleRandomMax.
int32_t drawRippleRandom();

}  // namespace velmor::lighting
