#include <regex>

#include <fmt/format.h>

#include "Check.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextLayout.h"
#include "framework/core/AppText.h"

namespace loam {
namespace {

using AppRes::Language;
using AppRes::Str;

// The texts that code looks up by name, with the number of values that each is given.
constexpr std::pair<std::string_view, int> NamedTexts[] = {
    {"msg_config_set_aside", 0},
    {"msg_save_failed", 0},
    {"msg_save_set_aside", 0},
    {"msg_stage_failed", 0},
    {"msg_startup_failed", 1},
    // Why a save failed, why a damaged one could not be set aside, and why a second copy stopped.
    {"msg_save_failed_read_only", 0},
    {"msg_save_failed_other", 0},
    {"msg_save_stuck_full", 0},
    {"msg_save_stuck_read_only", 0},
    {"msg_save_stuck_other", 0},
    {"msg_already_running", 0},
    {"number_marks", 0},
    {"msg_deck_hint_arrange", 0},
    // Where a desktop has written the picture to share.
    {"msg_share_saved", 1},
    // Whether the browser was given a page.
    {"msg_browser_opening", 0},
    {"msg_browser_refused", 0},
    {"msg_browser_missing", 0},
    // And where the game's own page is, when there is no browser.
    {"msg_browser_missing_file", 1}};

// What a label would make of the text in the current language.
void CheckRichText(const Place& place, const std::string& text) {
    const TextLayout layout(text, {});
    for (const char32_t character : layout.Missing())
        place.Require(false, "no font has the character U+{:04X}", static_cast<unsigned>(character));

    static const std::regex spriteTag(R"re(<sprite name="([^"]*)">)re");
    for (std::sregex_iterator tag(text.begin(), text.end(), spriteTag), end; tag != end; ++tag)
        place.RequireSprite("emoji/" + tag->str(1));

    // A label shows a tag that it does not understand as it is written.
    std::string shown;
    for (const char32_t character : layout.Text().characters) shown += character < 128 ? char(character) : '?';
    static const std::regex anyTag(R"(</?[a-z][^<>\n]*>)");
    for (std::sregex_iterator tag(shown.begin(), shown.end(), anyTag), end; tag != end; ++tag)
        place.Require(false, "{} is not a tag", tag->str());
}

// These are given texts as well as numbers.
bool TakesTexts(std::string_view key) {
    const std::optional<Str> str = ParseEnum<Str>(key);
    return str == Str::format_lv || str == Str::format_val_max || (str >= Str::format_life && str <= Str::format_luk);
}

void CheckPlaceholders(const Place& place, std::string_view key, const std::string& text, const std::string& original) {
    place.RequireLoads([&] { FormatText(text, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); });
    const std::set<std::string> own = PlaceholdersOf(text), wanted = PlaceholdersOf(original);
    place.Require(own == wanted, "has the placeholders [{}], but English has [{}]", fmt::join(own, " "),
                  fmt::join(wanted, " "));
    if (TakesTexts(key))
        for (const std::string& placeholder : own)
            place.Require(placeholder.find(':') == std::string::npos, "{} is also given texts, so it takes no format",
                          placeholder);
}

void CheckLanguage(Checker& checker, Language language) {
    const Checker::Texts &texts = checker.TextsOf(language), &english = checker.TextsOf(Language::English);
    if (texts.empty() || english.empty()) return;
    AppText::Instance().SetLanguage(language);

    const Place file = checker.File(AppRes::ToLangFile(language));
    const auto requireKey = [&](std::string_view key) { file.Part(key).Require(texts.contains(key), "is missing"); };
    for (int index = 0; index < enumLimit<Str>; ++index) requireKey(EnumName(static_cast<Str>(index)));
    for (const auto& named : NamedTexts) requireKey(named.first);
    for (const auto& [key, text] : english) requireKey(key);

    for (const auto& [key, text] : texts) {
        const Place place = file.Part(key);
        place.Require(!text.empty(), "is empty");
        if (place.Require(english.contains(key), "is not in English"))
            CheckPlaceholders(place, key, text, english.at(key));
        CheckRichText(place, AppText::GetStr(key));
    }
    if (const auto marks = texts.find(AppText::NumberMarksKey); marks != texts.end())
        file.Part(marks->first)
            .Require(marks->second.size() == 2 && marks->second[0] != marks->second[1],
                     "is the group mark and the decimal point, two different characters");
    for (const std::string_view page : AppRes::PathHelpTexts[static_cast<int>(language)])
        if (checker.RequireResource(page)) CheckRichText(checker.File(page), Resources::Read(page).value_or(""));
    // The pages that the browser shows when config/app.json gives no address of its own.
    for (const auto& pages : {AppRes::PathPrivacyPages, AppRes::PathDeveloperPages})
        checker.RequireResource(pages[static_cast<int>(language)]);
}

}  // namespace

void CheckTexts(Checker& checker) {
    const Place english = checker.File(AppRes::ToLangFile(Language::English));
    for (const auto& [key, valueCount] : NamedTexts) english.RequireText(key, valueCount);
    for (int language = 0; language < AppRes::LanguageCount; ++language)
        CheckLanguage(checker, static_cast<Language>(language));
}

}  // namespace loam
