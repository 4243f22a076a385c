// Throttle counters: an effect adds its increment every tick and acts only on
// the ticks where the counter reaches its threshold, which restarts it.
#pragma once

#include <cstdint>

namespace velmor::lighting {

inline bool throttleFires(uint16_t& counter, uint16_t increment, uint16_t threshold) {
    counter = static_cast<uint16_t>(counter + increment);
    if (counter < threshold) {
        return false;
    }
    counter = 0;
    return true;
}

}  // namespace velmor::lighting
