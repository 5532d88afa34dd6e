// Japanese and the two kinds of Chinese draw the same characters differently. Every label follows a change at once.
#pragma once

namespace loam {

// Default serves Japanese and the languages in Latin letters.
enum class TextLanguage { Default, SimplifiedChinese, TraditionalChinese };

TextLanguage GetTextLanguage();
void SetTextLanguage(TextLanguage language);

}  // namespace loam
