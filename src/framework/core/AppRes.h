// Languages, and the texts of keys in the current one. A key that has no text gives the empty text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/core/AppResKeys.h"
#include "framework/util/FormatText.h"

namespace loam::AppRes {

enum class Language { English, Japanese, ChineseSimplified, ChineseTraditional, Spanish, Count, Default = English };
inline constexpr int LanguageCount = static_cast<int>(Language::Count);

// Resource names by language: the language file, and the help pages.
inline constexpr std::array<std::string_view, LanguageCount> AppTexts = {
    "Database/lang/game_text_en", "Database/lang/game_text_ja", "Database/lang/game_text_zh-cn",
    "Database/lang/game_text_zh-tw", "Database/lang/game_text_es"};
inline constexpr std::array<std::array<std::string_view, 2>, LanguageCount> PathHelpTexts = {{
    {"Help/help01_en", "Help/help02_en"},
    {"Help/help01_ja", "Help/help02_ja"},
    {"Help/help01_zh-cn", "Help/help02_en"},
    {"Help/help01_zh-tw", "Help/help02_en"},
    {"Help/help01_es", "Help/help02_en"},
}};

// The game's own pages, which the browser opens when config/app.json gives no address.
inline constexpr std::array<std::string_view, LanguageCount> PathPrivacyPages = {
    "Pages/privacy_en", "Pages/privacy_ja", "Pages/privacy_zh-cn", "Pages/privacy_zh-tw", "Pages/privacy_es"};
inline constexpr std::array<std::string_view, LanguageCount> PathDeveloperPages = {
    "Pages/developer_en", "Pages/developer_ja", "Pages/developer_zh-cn", "Pages/developer_zh-tw", "Pages/developer_es"};

inline std::string_view ToLangFile(Language lang) {
    return AppTexts.at(static_cast<int>(lang));
}

// The offset counts along a run of keys.
std::string ToText(Str key, int offset = 0);
std::string ToTextNoBreak(Str key, int offset = 0);

template <class... Values>
std::string ToFormatOf(Str key, int offset, const Values&... values) {
    return FormatText(ToText(key, offset), values...);
}
template <class... Values>
std::string ToFormat(Str key, const Values&... values) {
    return ToFormatOf(key, 0, values...);
}

// A number grouped as the language groups it ("14,618", "14.618").
inline std::string ToNumber(std::int64_t number) {
    return ToFormat(Str::format_number, number);
}

// Masks every character but white space with the text of unknown_word.
std::string ReplaceUnknown(std::string_view text, bool skip = false);

// The rich-text tag of an inline sprite.
std::string ToTag(Emoji emoji, int index = 0);

}  // namespace loam::AppRes
