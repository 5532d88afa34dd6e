// The current language and its texts. A language's file is read once, when it is first chosen. There is no fallback:
// a missing key or file gives the empty text, and a malformed file is reported and counts as missing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Strings.h"
#include "framework/core/AppRes.h"
#include "framework/core/Singleton.h"

namespace loam {

class AppText : public SingletonBase<AppText> {
public:
    // Two characters: the mark between groups of digits and the decimal point of the language's numbers.
    static constexpr std::string_view NumberMarksKey = "number_marks";

    static AppRes::Language DeviceLanguage();

    // With the files' escapes for a line break and a no-break space resolved. An index is a value of AppRes::Str.
    static std::string GetStr(std::string_view key);
    static std::string GetStr(int index);
    static std::string GetStrNoBreak(std::string_view key);
    static std::string GetStrNoBreak(int index);

    AppRes::Language language() const { return m_Language; }
    // Every text of the current language by its key, as its file has it; none when the file is missing.
    const NameMap<std::string>* Texts() const {
        const auto& texts = m_AppTexts[static_cast<int>(m_Language)];
        return texts ? &*texts : nullptr;
    }
    // Views are not told. A value that is no language stands for the default one. Numbers are formatted with its marks
    // from then on.
    void SetLanguage(AppRes::Language language);

private:
    void OnInit() override { SetLanguage(DeviceLanguage()); }

    std::array<std::optional<NameMap<std::string>>, AppRes::LanguageCount> m_AppTexts;
    AppRes::Language m_Language = AppRes::Language::Default;
};

}  // namespace loam
