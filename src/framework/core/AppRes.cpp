/*
 * Turns keys into display text by adding the offset to the key's number and passing the sum to
 * AppText, so a call gives the text of the language set at that moment. ToTag does the same sum
 * over Emoji.
 */
#include "framework/core/AppRes.h"

#include <fmt/core.h>

#include "engine/text/Utf8.h"
#include "framework/core/AppText.h"
#include "framework/util/Extensions.h"

namespace loam::AppRes {
namespace {

// The zero-width space U+200B lies just past the range below, so it counts as a character to mask.
bool IsWhiteSpace(char32_t character) {
    constexpr std::u32string_view spaces = U"\t\n\v\f\r \u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return IsContains(spaces, character) || (character >= U'\u2000' && character <= U'\u200A');
}

}  // namespace

std::string ToText(Str key, int offset) {
    return AppText::GetStr(static_cast<int>(key) + offset);
}

std::string ToTextNoBreak(Str key, int offset) {
    return ToNoBreak(ToText(key, offset));
}

std::string ReplaceUnknown(std::string_view text, bool skip) {
    if (skip) return std::string(text);
    const std::string mask = ToText(Str::unknown_word);
    std::string masked;
    for (const char32_t character : Utf8::Decode(text))
        masked += IsWhiteSpace(character) ? Utf8::Encode({&character, 1}) : mask;
    return masked;
}

std::string ToTag(Emoji emoji, int index) {
    return fmt::format(R"(<sprite name="emoji_{}">)", EnumName(static_cast<Emoji>(static_cast<int>(emoji) + index)));
}

}  // namespace loam::AppRes
