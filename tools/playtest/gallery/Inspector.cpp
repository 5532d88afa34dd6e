#include "Inspector.h"

#include <limits>
#include <regex>

#include <fmt/format.h>

#include "engine/core/Environment.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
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

// The height of a label's first line on the screen.
float LineHeight(const Object& node) {
    const auto* label = node.Get<Label>();
    const Canvas* canvas = node.GetInParents<Canvas>();
    if (label->Lines().empty()) return 0;
    const float height = label->Lines().front().height;
    return glm::distance(canvas->WorldToScreen(node.TransformPoint(Vec3(0))),
                         canvas->WorldToScreen(node.TransformPoint(Vec3(0, height, 0))));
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
            // A name that must stand on one line is shown with no-break spaces, which its table writes as plain ones,
            // and one put into a sentence holds word joiners, which it does not. `place` leads back to the shown text.
            std::u32string plain;
            std::vector<size_t> place;
            for (size_t i = 0; i < shown.size(); ++i) {
                if (shown[i] == Markup::WordJoinerCharacter) continue;
                plain += shown[i] == U'\u00A0' ? U' ' : shown[i];
                place.push_back(i);
            }
            place.push_back(shown.size());
            for (size_t i = 0; i + 1 < label->Lines().size(); ++i) {
                // A line that ends at a blank or a line feed parts no word.
                const TextLine& line = label->Lines()[i];
                const size_t cut = line.end;
                if (line.visibleEnd != line.end || cut == 0 || cut >= shown.size()) continue;
                // A closing mark that begins a line, or a run of katakana in two, breaks whatever word it is in.
                if (!TextLayout::MayCutWord(shown[cut - 1], shown[cut])) {
                    Note("broken_name", fmt::format("\"{}\" parted at {} in {}",
                                                    ReplaceAll(Utf8::Encode(shown), "\n", " "), cut, node->Path()));
                    continue;
                }
                if (TextLayout::MayPartName(shown[cut - 1], shown[cut])) continue;
                for (const std::u32string& name : Names()) {
                    // In running text, Chinese and Japanese lines part between any two Han characters, names too.
                    if (!label->IsName() && name.size() * 2 < plain.size()) continue;
                    for (size_t at = plain.find(name); at != plain.npos; at = plain.find(name, at + 1)) {
                        if (place[at] >= cut || place[at + name.size() - 1] < cut) continue;
                        Note("broken_name", fmt::format("\"{}\" in \"{}\" in {}", Utf8::Encode(name),
                                                        Utf8::Encode(shown), node->Path()));
                    }
                }
            }
        }
    }
}

void Inspector::SeparateLabels() {
    struct Shown {
        const Object* node;
        const Object* layer;
        Rect rect;
    };
    // Lines that only touch, or meet by a pixel's rounding, do not run into each other.
    constexpr float Slack = 1, LeadingShare = 0.2f;
    for (const Object* scene : Scenes::All()) {
        std::vector<Shown> shown;
        for (const Object* node : scene->Tree()) {
            const auto* label = node->Get<Label>();
            if (!label || !label->IsEnabled() || label->GetColor().a <= 0 || label->Characters().empty()) continue;
            if (ShownScale(*node) <= 0) continue;
            const Canvas* canvas = node->GetInParents<Canvas>();
            const auto onScreen = [canvas](const Object& object, const Rect& local) {
                Vec2 low(std::numeric_limits<float>::max()), high = -low;
                for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
                    const Vec2 point =
                        canvas->WorldToScreen(object.TransformPoint(Vec3(local.min + local.size * corner, 0)));
                    low = glm::min(low, point);
                    high = glm::max(high, point);
                }
                return Rect{low, high - low};
            };
            // What a clipping area cuts away, as a caption scrolled under a page's title, is not drawn.
            Rect rect = onScreen(*node, label->TextRect());
            for (const Object* each = node->Parent(); each; each = each->Parent())
                if (each->GetEnabled<ClipArea>()) rect = rect.Intersect(onScreen(*each, each->LocalRect()));
            // A popup, or a panel that fades in as one over the rest of its popup, is a layer of its own.
            const Object* layer = nullptr;
            for (const Object* each = node->Parent(); each && !layer; each = each->Parent())
                if (each->Get<UIBasePopup>() || each->Get<AlphaGroup>()) layer = each;
            shown.push_back({node, layer, rect});
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Shown &a = shown[i], &b = shown[j];
                if (a.layer != b.layer || a.node->IsWithin(*b.node) || b.node->IsWithin(*a.node)) continue;
                const Rect both = a.rect.Intersect(b.rect);
                // A line's box reaches above and below its letters, so lines one over the other meet only when they
                // share a good part of their height.
                const float lineHeight = std::min(LineHeight(*a.node), LineHeight(*b.node));
                if (both.size.x <= Slack || both.size.y <= std::max(Slack, lineHeight * LeadingShare)) continue;
                // Where a picture that takes touches lies over one of them, as a button that stands in a hint's
                // place, that one is hidden beneath it. An area that only catches taps, as beside a popup, hides
                // nothing.
                const Object* top = nullptr;
                for (const Object* hit : Pointers::HitsAt(both.Center()))
                    if (hit->GetEnabled<Image>()) {
                        top = hit;
                        break;
                    }
                const auto isCovered = [top](const Object& label) {
                    return top && !label.IsWithin(*top) && !top->IsWithin(label);
                };
                if (isCovered(*a.node) || isCovered(*b.node)) continue;
                const auto text = [](const Object& node) { return Utf8::Encode(node.Get<Label>()->Characters()); };
                Note("text_overlap", fmt::format("\"{}\" in {} and \"{}\" in {}", text(*a.node), a.node->Path(),
                                                 text(*b.node), b.node->Path()));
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
