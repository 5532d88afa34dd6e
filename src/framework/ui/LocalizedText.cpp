/*
 * Looks up the key's text again whenever the current language differs from the one last shown, and
 * writes it to the label. LateTick polls for that every frame, and m_Shown makes the frames
 * without a change cheap. SetKey clears m_Shown, since a new key has to be shown in an unchanged
 * language too.
 */
#include "framework/ui/LocalizedText.h"

#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "framework/core/AppText.h"

namespace loam {

LOAM_REGISTER(LocalizedText);

LocalizedText::Key LocalizedText::Key::Parse(std::string_view name) {
    // An empty name passes as no key, and a name from the enum passes without a lookup; another
    // name must have a text that is not empty.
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
    std::string text = m_NoBreak ? AppText::GetStrNoBreak(m_Key.name) : AppText::GetStr(m_Key.name);
    if (m_Upright) {
        using enum AppRes::Language;
        text = SetUpright(std::move(text),
                          language == Japanese || language == ChineseSimplified || language == ChineseTraditional);
    }
    if (auto* label = GetObject().Get<Label>()) label->SetText(std::move(text));
}

std::string LocalizedText::SetUpright(std::string text, bool isUpright) {
    Object& object = GetObject();
    if (!m_Turned) {
        // Until the caption is first stood upright, the object's own turn and size are left alone.
        if (!isUpright) return text;
        m_Turned.emplace(object.LocalRotation(), object.Size());
    }
    const auto& [rotation, size] = *m_Turned;
    object.SetLocalRotation(isUpright ? Quat(1, 0, 0, 0) : rotation);
    // The sides swap with the turn: a caption of 300 by 40 becomes 40 by 300.
    object.SetSize(isUpright ? Vec2(size.y, size.x) : size);
    if (!isUpright) return text;
    std::string stacked;
    for (const char32_t character : Utf8::Decode(text)) {
        if (!stacked.empty()) stacked += '\n';
        stacked += Utf8::Encode(std::u32string(1, character));
    }
    return stacked;
}

}  // namespace loam
