/*
 * Reads hexadecimal text from its last digit backwards, with the place value growing sixteenfold:
 * "1F" gives 15 + 1 * 16 = 31.
 */
#include "device/hex.h"

#include <cstring>

namespace velmor::device {

namespace {
uint32_t digitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
    return UINT32_MAX;
}
}  // namespace

uint32_t hexTextToUint32(const char* text) {
    uint32_t sum = 0;
    uint32_t place = 1;
    for (size_t i = std::strlen(text); i-- > 0;) {
        sum += digitValue(text[i]) * place;
        // After eight digits place is 0, so characters further left add nothing.
        place <<= 4;
    }
    return sum;
}

}  // namespace velmor::device
