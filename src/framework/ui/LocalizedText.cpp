#include "framework/ui/LocalizedText.h"

#include "engine/text/Label.h"
#include "framework/core/AppText.h"

namespace loam {

LOAM_REGISTER(LocalizedText);

LocalizedText::Key LocalizedText::Key::Parse(std::string_view name) {
    const auto value = ParseEnum<AppRes::Str>(name);
    if (!value && !name.empty()) detail::FailUnknown("text key", name);
    return {value};
}

void LocalizedText::SetKey(AppRes::Str key) {
    m_Key.value = key;
    m_Shown.reset();
    Refresh();
}

void LocalizedText::LateTick() {
    Refresh();
}

void LocalizedText::Refresh() {
    if (!m_Key.value) return;
    const AppRes::Language language = AppText::Instance().language();
    if (std::exchange(m_Shown, language) == language) return;
    if (auto* label = GetObject().Get<Label>())
        label->SetText(m_NoBreak ? AppRes::ToTextNoBreak(*m_Key.value) : AppRes::ToText(*m_Key.value));
}

}  // namespace loam
