/*
 * Feeds small JSON language files to the text lookup and checks what keys, offsets, escapes and
 * number formats turn into. Supply replaces a language's file and has to run before that language
 * is read, because text once read is kept.
 */
#include "engine/resources/Resources.h"
#include "framework/core/AppText.h"
#include "framework/util/FormatText.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using namespace AppRes;

class AppTextTest : public EngineTest {
protected:
    static void Supply(Language language, std::optional<std::string> json) {
        Resources::Overlay(std::string(ToLangFile(language)), std::move(json));
    }
};

TEST_F(AppTextTest, FollowsTheDeviceLanguage) {
    using enum Language;
    // Script or region picks the Chinese variant, and a bare zh counts as simplified. The last two
    // cases end in English.
    const std::pair<const char*, Language> cases[] = {{"ja-JP", Japanese},
                                                      {"es_MX.UTF-8", Spanish},
                                                      {"zh", ChineseSimplified},
                                                      {"zh-Hans-HK", ChineseSimplified},
                                                      {"zh-TW", ChineseTraditional},
                                                      {"zh-Hant", ChineseTraditional},
                                                      {"pt-BR", English},
                                                      {"", English}};
    for (const auto& [locale, language] : cases) {
        m_Environment.locale = locale;
        // The locale must be in place before the restart, since the language is then checked
        // without a call to SetLanguage.
        Restart();
        EXPECT_EQ(AppText::Instance().language(), language) << locale;
    }
}

TEST_F(AppTextTest, ResolvesKeysOffsetsAndEscapes) {
    Supply(Language::English, R"({"tap": "a\\nb&nbsp;c d", "rarity_legendary": "{0:N0}!", "unknown_word": "?",
                                  "msg_confirm_to_home": "last", "play": null})");
    // JSON decoding leaves a backslash and an n, which the lookup itself turns into a line break.
    EXPECT_EQ(ToText(Str::tap), "a\nb\u00A0c d");
    EXPECT_EQ(ToTextNoBreak(Str::tap), "a\nb\u00A0c\u00A0d");
    // The offset counts keys: four after rarity_common is rarity_legendary, whose format gives
    // 1,200!.
    EXPECT_EQ(ToFormatOf(Str::rarity_common, 4, 1200), "1,200!");
    EXPECT_EQ(ToText(Str::msg_confirm_to_home), "last");
    // Joined, the three equal an empty text only if each of them is empty.
    EXPECT_EQ(ToText(Str::msg_confirm_to_home, 1) + ToText(Str::play) + ToText(Str::pause), "");
    // One mark stands for each code point, not each byte, and both kinds of space stay.
    EXPECT_EQ(ReplaceUnknown("Él 丘\u3000a"), "?? ?\u3000?");
    EXPECT_EQ(ToTag(Emoji::kind_fighter, 5), R"(<sprite name="emoji_kind_archer">)");
}

TEST_F(AppTextTest, NumbersTakeTheMarksOfTheLanguage) {
    Supply(Language::English, R"({"number_marks": ",.", "format_number": "{0:N0}"})");
    Supply(Language::Spanish, R"({"number_marks": ".,", "format_number": "{0:N0}"})");
    Supply(Language::Japanese, R"({"number_marks": "", "format_number": "{0:N0}"})");
    const std::pair<Language, const char*> cases[] = {
        {Language::Spanish, "14.618 2,5"}, {Language::English, "14,618 2.5"}, {Language::Japanese, "14,618 2.5"}};
    for (const auto& [language, expected] : cases) {
        AppText::Instance().SetLanguage(language);
        // The marks are the grouping sign and then the decimal sign. They apply to a looked-up
        // format and to a literal one alike.
        EXPECT_EQ(ToFormat(Str::format_number, 14618) + FormatText(" {0:F1}", 2.5), expected) << expected;
    }
}

TEST_F(AppTextTest, ReadsEachFileOnceAndHasNoFallback) {
    Supply(Language::English, R"({"ok": "OK"})");
    Supply(Language::Japanese, std::nullopt);
    Supply(Language::Spanish, R"({"ok": 1})");
    for (const Language language : {Language::Japanese, Language::Spanish}) {
        AppText::Instance().SetLanguage(language);
        EXPECT_EQ(ToText(Str::ok), "");
    }
    EXPECT_EQ(TakeErrors().size(), 1u);

    // A language number from a damaged configuration.
    Supply(Language::English, "{}");
    AppText::Instance().SetLanguage(static_cast<Language>(17));
    // The English file has just been emptied, so this text comes from the earlier read.
    EXPECT_EQ(ToText(Str::ok), "OK");
}

}  // namespace
}  // namespace loam
