/*
 * Converts between UTF-8 and code points; malformed bytes become U+FFFD and decoding goes on after
 * them.
 */
#include "engine/text/Utf8.h"

#include <bit>

namespace loam::Utf8 {

// The text must not be empty. Each call removes at least one byte, so a loop over it ends.
char32_t Take(std::string_view& text) {
    constexpr char32_t Invalid = U'\uFFFD';
    const auto first = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the sequence's length: three for 0xe3, one for a stray
    // continuation byte.
    const int length = std::countl_one(first);
    if (length == 0) return first;
    if (length == 1 || length > 4) return Invalid;

    char32_t character = first & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        // A byte that does not fit stays in the text and begins the next character.
        if (text.empty() || (text.front() & 0xc0) != 0x80) return Invalid;
        character = character << 6 | (text.front() & 0x3f);
        text.remove_prefix(1);
    }
    return character <= 0x10ffff ? character : Invalid;
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += Take(text);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    constexpr char32_t leadBits[] = {0x00, 0xc0, 0xe0, 0xf0};
    std::string text;
    for (const char32_t character : characters) {
        // U+3042 has two following bytes, so its lead byte is 0xe0 | 3.
        int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
        text += static_cast<char>(leadBits[following] | character >> 6 * following);
        while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3f));
    }
    return text;
}

}  // namespace loam::Utf8
