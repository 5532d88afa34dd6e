#include "Inspector.h"

#include <regex>

#include <fmt/format.h>

#include "engine/core/Environment.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "framework/core/AppText.h"
#include "framework/ui/UIBasePopup.h"

namespace loam::playtest {
namespace {

// A placeholder, a tag, an escape or a snake_case key.
bool IsRaw(const std::string& shown) {
    static const std::regex raw(R"(\{\w[^}]*\}|</?[a-z]+(=[^>]*)?>|\\n|&[a-z]+;|^[a-z]+(_[a-z0-9]+)+$)");
    return std::regex_search(shown, raw);
}

// How tall one unit of the object's rectangle stands on its canvas, or 0 when it cannot be seen: faded out, scaled to
// nothing, or cut away by a clipping area or the canvas's edge.
float ShownScale(const Object& object) {
    const Canvas* canvas = object.GetInParents<Canvas>();
    if (!canvas) return 0;
    const Rect rect = object.WorldRect();
    for (const Object* each = &object; each; each = each->Parent()) {
        if (const auto* group = each->GetEnabled<AlphaGroup>(); group && group->Alpha() <= 0) return 0;
        if (each->GetEnabled<ClipArea>() || each->Get<Canvas>() == canvas) {
            const Rect inside = rect.Intersect(each->WorldRect());
            if (inside.size.x <= 0 || inside.size.y <= 0) return 0;
        }
        if (each->Get<Canvas>() == canvas) break;
    }
    const float canvasScale = glm::length(Vec3(canvas->GetObject().LocalToWorld()[1]));
    return canvasScale > 0 ? glm::length(Vec3(object.LocalToWorld()[1])) / canvasScale : 0;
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

void Inspector::MeasureLabels() {
    for (const Object* scene : Scenes::All()) {
        for (const Object* node : scene->Tree()) {
            const auto* label = node->Get<Label>();
            if (!label || !label->IsEnabled() || label->GetColor().a <= 0) continue;
            const float px = label->SmallestShownSize() * ShownScale(*node);
            if (px < 0.5f) continue;
            const std::string detail = fmt::format("\"{}\" in {}", Utf8::Encode(label->Characters()), node->Path());
            if (px < SmallestTextPx - 0.05f) Note("small_text", fmt::format("{:.1f} px {}", px, detail));
            if (m_SmallestLabel.empty() || px < m_SmallestPx) {
                m_SmallestPx = px;
                m_SmallestLabel = ReplaceAll(detail, "\n", " ");
            }
        }
    }
}

const std::vector<std::u32string>& Inspector::Names() {
    const AppText& text = AppText::Instance();
    if (m_NamesLanguage == static_cast<int>(text.language())) return m_Names;
    m_NamesLanguage = static_cast<int>(text.language());
    m_Names.clear();
    static const std::regex nameKey(R"(^[a-z]+(_[a-z]+)?_[0-9]+_name$)");
    if (const NameMap<std::string>* texts = text.Texts())
        for (const auto& [key, name] : *texts)
            if (std::regex_match(key, nameKey) && !name.empty()) m_Names.push_back(Utf8::Decode(name));
    return m_Names;
}

void Inspector::ReadNames() {
    for (const Object* scene : Scenes::All()) {
        for (const Object* node : scene->Tree()) {
            const auto* label = node->Get<Label>();
            if (!label || !label->IsEnabled() || label->GetColor().a <= 0 || label->Lines().size() < 2) continue;
            if (ShownScale(*node) <= 0) continue;
            const std::u32string& shown = label->Characters();
            // A name that must stand on one line is shown with no-break spaces, which its table writes as plain ones.
            std::u32string plain = shown;
            std::ranges::replace(plain, U'\u00A0', U' ');
            for (size_t i = 0; i + 1 < label->Lines().size(); ++i) {
                // A line that ends at a blank or a line feed parts no word.
                const TextLine& line = label->Lines()[i];
                const size_t cut = line.end;
                if (line.visibleEnd != line.end || cut == 0 || cut >= shown.size()) continue;
                if (TextLayout::MayPartName(shown[cut - 1], shown[cut])) continue;
                for (const std::u32string& name : Names()) {
                    // In running text, Chinese and Japanese lines part between any two Han characters, names too.
                    if (!label->IsName() && name.size() * 2 < shown.size()) continue;
                    for (size_t at = plain.find(name); at != plain.npos; at = plain.find(name, at + 1)) {
                        if (at >= cut || at + name.size() <= cut) continue;
                        Note("broken_name", fmt::format("\"{}\" in \"{}\" in {}", Utf8::Encode(name),
                                                        Utf8::Encode(shown), node->Path()));
                    }
                }
            }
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
    std::string findings = fmt::format("{}\n", fmt::join(m_Findings, "\n"));
    if (!m_SmallestLabel.empty())
        findings += fmt::format("smallest_text_px {:.1f} {}\n", m_SmallestPx, m_SmallestLabel);
    return findings;
}

}  // namespace loam::playtest
