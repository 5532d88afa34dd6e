#include "framework/ui/LocalizedText.h"

#include "engine/text/Label.h"
#include "framework/core/AppText.h"

namespace loam {

LOAM_REGISTER(LocalizedText);

LocalizedText::Key LocalizedText::Key::Parse(std::string_view name) {
    if (!name.empty() && !ParseEnum<AppRes::Str>(name) && AppText::GetStr(name).empty())
        detail::FailUnknown("text key", name);
    return {std::string(name)};
}

void LocalizedText::SetKey(AppRes::Str key) {
    m_Key.name = EnumName(key);
    m_Shown.reset();
    Refresh();
}

void LocalizedText::LateTick() {
    Refresh();
}

void LocalizedText::Refresh() {
    if (m_Key.name.empty()) return;
    const AppRes::Language language = AppText::Instance().language();
    if (std::exchange(m_Shown, language) == language) return;
    if (auto* label = GetObject().Get<Label>())
        label->SetText(m_NoBreak ? AppText::GetStrNoBreak(m_Key.name) : AppText::GetStr(m_Key.name));
}

}  // namespace loam
