// Product data: the product ids of the gamepad modes (Xbox 360 mode "Pad X"
// and classical mode "Pad C") of the two lines that offer them. On these the
// command interface is interface 3 instead of 2. Each is also a row of
// tables/supportHidList.json.
#pragma once

#include <cstdint>

namespace velmor::device {

constexpr uint16_t kGamepadModeProductIds[] = {
    0x2A61,  // Helion HE61 Pad X
    0x2B61,  // Helion HE61 Pad C
    0x2A82,  // Helion HE82 Pad X
    0x2B82,  // Helion HE82 Pad C
};

}  // namespace velmor::device
