#include "framework/core/AppRes.h"

#include <fmt/core.h>

#include "framework/core/AppText.h"
#include "framework/util/Extensions.h"

namespace loam::AppRes {
namespace {

// `character` is one character in UTF-8, whose byte order is that of the code points.
bool IsWhiteSpace(std::string_view character) {
    constexpr std::string_view spaces[] = {" ",      "\u0085", "\u00A0", "\u1680", "\u2028",
                                           "\u2029", "\u202F", "\u205F", "\u3000"};
    return IsContains(spaces, character) || (character >= "\t" && character <= "\r") ||
           (character >= "\u2000" && character <= "\u200A");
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
    while (!text.empty()) {
        size_t length = 1;
        while (length < text.size() && (text[length] & 0xC0) == 0x80) ++length;
        const std::string_view character = text.substr(0, length);
        masked += IsWhiteSpace(character) ? character : mask;
        text.remove_prefix(length);
    }
    return masked;
}

std::string ToTag(Emoji emoji, int index) {
    return fmt::format(R"(<sprite name="emoji_{}">)", EnumName(static_cast<Emoji>(static_cast<int>(emoji) + index)));
}

}  // namespace loam::AppRes
