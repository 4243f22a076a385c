// Texts cut to the fixed-width fields of the records: always terminated, and
// never ending inside a UTF-8 character, which strict decoders (.NET's
// marshaller) refuse and others show as a replacement character.
#include <gtest/gtest.h>

#include <string>

#include "frame/fixed_text.h"

namespace {

struct Cut {
    const char* what;
    const char* text;
    const char* field;  // what a field of 8 bytes holds afterwards
};

const Cut kCuts[] = {
    {"ASCII that fits", "keys", "keys"},
    {"ASCII cut at the field", "keyboard layout", "keyboar"},
    {"a two-byte character that fits exactly", "abcde\xC3\xA9", "abcde\xC3\xA9"},
    {"a two-byte character across the end", "abcdef\xC3\xA9", "abcdef"},
    {"a three-byte character cut after one byte", "abcdef\xE2\x82\xAC", "abcdef"},
    {"a three-byte character cut after two bytes", "abcde\xE2\x82\xAC", "abcde"},
    {"a four-byte character across the end", "abcd\xF0\x9F\x8E\xB9x", "abcd"},
    {"characters before the cut are kept whole", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
    {"bytes that are no UTF-8 are cut where they are", "\x80\x80\x80\x80\x80\x80\x80\x80\x80",
     "\x80\x80\x80\x80\x80\x80\x80"},
    {"a byte of another encoding keeps the one before it", "abcdefg\xA9", "abcdefg"},
    {"no text", nullptr, ""},
};

TEST(FixedText, TextsAreCutAtTheLastWholeCharacterThatFits) {
    for (const Cut& cut : kCuts) {
        char field[9];
        std::string(sizeof field, 'x').copy(field, sizeof field);
        velmor::frame::copyText(field, 8, cut.text);
        EXPECT_STREQ(field, cut.field) << cut.what;
        EXPECT_EQ(field[8], 'x') << cut.what << ": wrote past the field";
    }
}

}  // namespace
