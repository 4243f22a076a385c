#include "lighting/ripple_random.h"

namespace velmor::lighting {

namespace {
// The portable linear congruential generator given as the example rand() in
// the C standard; 32-bit unsigned arithmetic wraps identically everywhere.
uint32_t randomState = 1;
}  // namespace

void seedRippleRandom(uint32_t seed) { randomState = seed; }

int32_t drawRippleRandom() {
    randomState = randomState * 1103515245u + 12345u;
    return static_cast<int32_t>((randomState / 65536u) % 32768u);
}

}  // namespace velmor::lighting
