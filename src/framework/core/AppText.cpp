/*
 * Keeps one map of texts per language and answers lookups from the current one. SetLanguage does
 * the loading: it settles the language, tells the text engine which Chinese variant to use, reads
 * the file if its slot is empty, and sets the number marks. It runs once on creation with the
 * device's language, so lookups have a language before any screen chooses one.
 */
#include "framework/core/AppText.h"

#include "engine/core/Environment.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextLanguage.h"
#include "framework/util/Extensions.h"
#include "framework/util/FormatText.h"
#include "framework/util/JsonParser.h"

namespace loam {

using AppRes::Language;

namespace {

// The language's group mark and decimal point, as "14,618.5" or "14.618,5" writes them, or those of English.
NumberMarks NumberMarksOf(const std::optional<NameMap<std::string>>& texts) {
    // The size is counted in bytes, so both marks must be ASCII characters. Anything but two bytes
    // gives the default marks.
    if (!texts) return {};
    const auto found = texts->find(AppText::NumberMarksKey);
    if (found == texts->end() || found->second.size() != 2) return {};
    return {found->second[0], found->second[1]};
}

}  // namespace

// Only the first two parts of the locale are looked at. "zh-Hant-TW" gives Hant and so
// Traditional, "zh_TW.UTF-8" gives TW and the same, while "zh-CN" or a bare "zh" gives Simplified.
// A language without a file of its own gives English.
Language AppText::DeviceLanguage() {
    const auto tags = Split(Env().locale, "-_.@");
    const std::string_view base = tags.empty() ? "" : tags[0];
    if (base == "ja") return Language::Japanese;
    if (base == "es") return Language::Spanish;
    if (base != "zh") return Language::English;
    const std::string_view traditional[] = {"Hant", "TW", "HK", "MO"};
    return tags.size() > 1 && IsContains(traditional, tags[1]) ? Language::ChineseTraditional
                                                               : Language::ChineseSimplified;
}

std::string AppText::GetStr(std::string_view key) {
    const AppText& self = Instance();
    const auto& texts = self.m_AppTexts[static_cast<int>(self.m_Language)];
    // Escapes are resolved in the returned copy, so the map that Texts() hands out keeps the raw
    // text.
    if (texts)
        if (const auto found = texts->find(key); found != texts->end())
            return ReplaceAll(ReplaceAll(found->second, "\\n", "\n"), "&nbsp;", "\u00A0");
    // An empty key stands for no text and is not reported as missing.
    if (!key.empty()) Env().onMissingText(key);
    return {};
}

std::string AppText::GetStr(int index) {
    return GetStr(EnumName(static_cast<AppRes::Str>(index)));
}

std::string AppText::GetStrNoBreak(std::string_view key) {
    return ToNoBreak(GetStr(key));
}

std::string AppText::GetStrNoBreak(int index) {
    return ToNoBreak(GetStr(index));
}

void AppText::SetLanguage(Language language) {
    m_Language = IsDefinedAt(m_AppTexts, static_cast<int>(language)) ? language : Language::Default;
    SetTextLanguage(m_Language == Language::ChineseSimplified    ? TextLanguage::SimplifiedChinese
                    : m_Language == Language::ChineseTraditional ? TextLanguage::TraditionalChinese
                                                                 : TextLanguage::Default);
    auto& texts = m_AppTexts[static_cast<int>(m_Language)];
    // A missing or malformed file leaves the slot empty, so choosing this language again tries to
    // read it again.
    if (!texts) {
        const std::string file(AppRes::ToLangFile(m_Language));
        try {
            if (const auto json = Resources::Read(file)) texts = JsonParser::Decode<NameMap<std::string>>(*json);
        } catch (const JsonError& error) {
            ReportError(file + ": " + error.what());
        }
    }
    // This is done on every change, not only after a load, because the marks are shared by all
    // number formatting.
    SetNumberMarks(NumberMarksOf(texts));
}

}  // namespace loam
