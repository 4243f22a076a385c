// Copying text into the fixed-width character fields of the records.
#pragma once

#include <cstddef>
#include <cstring>

namespace velmor::frame {

namespace detail {

constexpr size_t kLongestUtf8Character = 4;

inline bool continuesUtf8Character(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the UTF-8 character that `lead` starts; 0 when it starts none.
inline size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Where a text cut at `length` bytes ends when the cut may not split a UTF-8
// character: before the character that the cut falls inside. Bytes that are
// no UTF-8 are cut where they are.
inline size_t wholeCharactersIn(const char* text, size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t back = 1; back <= length && back < kLongestUtf8Character && continuesUtf8Character(bytes[length - back + 1]);
         ++back) {
        if (!continuesUtf8Character(bytes[length - back])) {
            return utf8SequenceLength(bytes[length - back]) > back ? length - back : length;
        }
    }
    return length;
}

}  // namespace detail

// Copies text into a field of `width` bytes, always NUL-terminated; a null
// text gives "". A text longer than the field is cut at the last whole UTF-8
// character that fits, so that every language's decoder reads the field.
inline void copyText(char* field, size_t width, const char* text) {
    if (width == 0) return;
    size_t length = text == nullptr ? 0 : strnlen(text, width - 1);
    if (text != nullptr && text[length] != '\0') length = detail::wholeCharactersIn(text, length);
    std::memcpy(field, text == nullptr ? "" : text, length);
    field[length] = '\0';
}

template <size_t N>
void copyText(char (&field)[N], const char* text) {
    copyText(field, N, text);
}

}  // namespace velmor::frame
