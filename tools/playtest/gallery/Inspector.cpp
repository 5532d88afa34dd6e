#include "Inspector.h"

#include <regex>

#include <fmt/format.h>

#include "engine/core/Environment.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "framework/ui/UIBasePopup.h"

namespace loam::playtest {
namespace {

// A placeholder, a tag, an escape or a snake_case key.
bool IsRaw(const std::string& shown) {
    static const std::regex raw(R"(\{\w[^}]*\}|</?[a-z]+(=[^>]*)?>|\\n|&[a-z]+;|^[a-z]+(_[a-z0-9]+)+$)");
    return std::regex_search(shown, raw);
}

}  // namespace

void Inspector::Listen() {
    Env().onMissingText = [this](std::string_view key) { Note("missing_text", key); };
    Env().onMissingSprite = [this](std::string_view name) { Note("missing_sprite", name); };
}

void Inspector::ReadLabels() {
    for (const Object* scene : Scenes::All()) {
        for (const Object* node : scene->Tree()) {
            const auto* label = node->Get<Label>();
            if (!label || !label->IsEnabled()) continue;
            const std::string shown = Utf8::Encode(label->Characters());
            const auto note = [&](std::string_view kind) {
                Note(kind, fmt::format("\"{}\" in {}", shown, node->Path()));
            };
            if (label->IsOverflowing()) note("overflow");
            if (!label->MissingCharacters().empty()) note("missing_glyph");
            if (IsRaw(shown)) note("missing_text");
        }
    }
}

void Inspector::NotePopups() {
    for (const Object* scene : Scenes::All()) {
        for (const UIBasePopup* popup : scene->GetAllInChildren<UIBasePopup>()) {
            m_Popups.insert(popup->GetObject().Name());
            if (popup->IsVisible()) m_SeenPopups.insert(popup->GetObject().Name());
        }
    }
}

void Inspector::NoteUnseenPopups() {
    for (const std::string& name : m_Popups)
        if (!m_SeenPopups.contains(name)) Note("unseen_popups", name);
}

void Inspector::Note(std::string_view kind, std::string_view detail) {
    m_Findings.insert(ReplaceAll(fmt::format("{} {}", kind, detail), "\n", " "));
}

std::string Inspector::Findings() const {
    return fmt::format("{}\n", fmt::join(m_Findings, "\n"));
}

}  // namespace loam::playtest
