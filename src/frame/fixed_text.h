// Copying text into the fixed-width character fields of the records.
#pragma once

#include <cstddef>
#include <cstring>

namespace velmor::frame {

// Copies text into a field of `width` bytes, cut to fit and always
// NUL-terminated; a null text gives "".
inline void copyText(char* field, size_t width, const char* text) {
    if (width == 0) return;
    size_t length = text == nullptr ? 0 : strnlen(text, width - 1);
    std::memcpy(field, text == nullptr ? "" : text, length);
    field[length] = '\0';
}

template <size_t N>
void copyText(char (&field)[N], const char* text) {
    copyText(field, N, text);
}

}  // namespace velmor::frame
