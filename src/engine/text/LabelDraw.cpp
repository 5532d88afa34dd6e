/*
 * Paints a label from its fitted layout. Draw places each line, shortens it with an ellipsis where
 * asked, and has a Painter gather its letters and sprites. Only when all lines are gathered does
 * it paint them in layers: shadow, outline, letters and sprites. Gathering also prepares the
 * glyphs on the atlas, so their uv are known before the first quad is added.
 */
#include "engine/core/PerRun.h"
#include "engine/text/Fonts.h"
#include "engine/text/Label.h"

namespace loam {
namespace {

// Kept once per run, for labels that have no material of their own.
struct TextMaterial {
    Material material = Material::Parse("Text");
};

// Gathers a label's glyphs and sprites, so that all outlines can be painted before any letter.
class Painter {
public:
    Painter(DrawList& list, const Mat4& toWorld, const Color& color, float scale, bool isInkSteady)
        : m_List(list), m_ToWorld(toWorld), m_Color(color), m_Scale(scale), m_IsInkSteady(isInkSteady) {}

    // Adds the characters from `begin` up to `end`, with the first standing at `origin`.
    void Add(const TextLayout& layout, int begin, int end, Vec2 origin) {
        const auto& pieces = layout.Pieces();
        // The binary search needs the pieces in the order of their characters.
        auto piece = std::ranges::lower_bound(pieces, begin, {}, &TextLayout::Piece::character);
        for (; piece != pieces.end() && piece->character < end; ++piece) {
            const Markup::Style& style = layout.Text().styles[piece->character];
            const Vec2 at =
                origin + (piece->offset + Vec2(layout.Pen(piece->character) - layout.Pen(begin), 0)) * m_Scale;
            const float size = piece->size * m_Scale;
            // A piece without a glyph is a sprite, as high as the letters and as wide as its shape
            // asks: one of 128 by 64 at size 20 becomes 40 by 20. A glyph that Prepare refuses is
            // left out; if that was for want of room, GlyphAtlas::Fit draws the picture again.
            if (!piece->glyph)
                m_Sprites.push_back({style.sprite, {at, style.sprite->size * size / style.sprite->size.y}});
            else if (GlyphAtlas::Current().Prepare(*piece->glyph))
                m_Letters.push_back(
                    {piece->glyph, at, size, style.color ? *style.color * Color().WithAlpha(m_Color.a) : m_Color});
        }
    }

    // Paints the letters grown by a thickness, in their own colours unless an ink is given.
    void PaintLetters(Material material, float thickness, Vec2 offset, const Color* ink) const {
        float lastSize = 0, ems = 0;
        for (const Letter& letter : m_Letters) {
            // The edge depends on the letter's size, so the material is set anew where the size
            // changes, and for the first letter.
            if (std::exchange(lastSize, letter.size) != letter.size) {
                ems = std::min(thickness * m_Scale / letter.size, Label::ThickestOutline);
                // The texture falls from 0.5 to 0 over Reach, 0.25 em. A thickness of 4 at scale
                // 0.5 on letters of size 20 is 0.1 em and puts the edge at 0.3; a thickness of 0
                // leaves it at 0.5.
                material.SetFloat("_Edge", 0.5f - 0.5f * ems / GlyphAtlas::Reach);
                m_List.Use(material, &GlyphAtlas::Current().GetTexture());
            }
            // Most of a glyph's margin is clear, and need not be painted.
            const Glyph& glyph = *letter.glyph;
            // Plain letters lose 0.19 em on each side, those with an outline of 0.1 em lose 0.09,
            // and the thickest outline keeps the whole margin.
            const Vec2 trim(std::max(GlyphAtlas::Reach - ems - 0.06f, 0.f));
            // The same cut in texture units, so that the glyph is not stretched. Prepare accepts
            // only glyphs with a width, which keeps the division sound.
            const Vec2 uvTrim = trim * glyph.uv.size / glyph.bounds.size;
            const Rect rect{letter.at + offset * m_Scale + (glyph.bounds.min + trim) * letter.size,
                            (glyph.bounds.size - 2.f * trim) * letter.size};
            // Ink lies under the whole letter. It fades sooner, or it would darken a fading one, unless it is to keep
            // the letter's edge to the end.
            const float inkFade = m_IsInkSteady ? 1 : letter.color.a;
            // Under a letter of alpha 0.5, an opaque ink gets 0.25, or 0.5 if it is steady, before
            // the list's opacity.
            const Color color = ink ? ink->WithAlpha(ink->a * letter.color.a * inkFade * m_List.opacity) : letter.color;
            m_List.AddQuad(m_ToWorld, rect, {glyph.uv.min + uvTrim, glyph.uv.size - 2.f * uvTrim}, color);
        }
    }

    void PaintSprites() const {
        for (const auto& [sprite, rect] : m_Sprites) {
            m_List.Use({}, sprite->texture);
            m_List.AddQuad(m_ToWorld, rect, sprite->uv, Color().WithAlpha(m_Color.a));
        }
    }

    // Whether a clip leaves nothing of a line to see.
    bool IsClipped(Vec2 origin, const TextLine& line) const {
        if (!m_List.clip) return false;
        const float y = (m_ToWorld * Vec4(origin, 0, 1)).y;
        // The second term counts when the label is turned, as its width then reaches up or down
        // too. Only the height is tested, so a line to the side of the clip is still painted.
        const float reach = line.height * std::abs(m_ToWorld[1].y) + line.width * std::abs(m_ToWorld[0].y);
        return y + reach < m_List.clip->min.y || y - reach > m_List.clip->Max().y;
    }

private:
    struct Letter {
        // Owned by the font, so it outlasts the ellipsis layouts that Draw makes for single lines.
        const Glyph* glyph;
        Vec2 at;
        float size;
        Color color;
    };

    DrawList& m_List;
    const Mat4& m_ToWorld;
    Color m_Color;
    float m_Scale;
    bool m_IsInkSteady;
    std::vector<Letter> m_Letters;
    std::vector<std::pair<const Sprite*, Rect>> m_Sprites;
};

}  // namespace

void Label::Draw(DrawList& list) {
    if (m_Text.empty() || GetColor().a <= 0) return;
    const TextBlock& block = Fitted();
    const TextLayout& layout = Shaped();
    const Rect rect = GetObject().LocalRect();

    std::span<const TextLine> lines = block.lines;
    float height = block.size.y;
    // Drops lines from the end until the rest fit, but keeps one. Four lines of 30 in a box of 100
    // become three.
    for (; m_Ellipsis && lines.size() > 1 && height > Box().y * 1.001f; lines = lines.first(lines.size() - 1))
        height -= lines.back().height;

    Painter painter(list, GetObject().LocalToWorld(), GetColor(), block.scale, m_IsInkSteady);
    const Vec2 before = SpareBefore(m_Align);
    const float top = rect.Max().y - (rect.size.y - height) * before.y;
    for (const TextLine& line : lines) {
        const auto widthTo = [&](int end) { return (layout.Pen(end) - layout.Pen(line.begin)) * block.scale; };
        int end = line.visibleEnd;
        float width = line.width;
        std::optional<TextLayout> ellipsis;
        // Dots are due on a line that is too wide, and on the last one left after others were
        // dropped. The second case compares addresses, so `line` must stay a reference into the
        // block's own lines.
        if (m_Ellipsis && (width > Box().x * 1.001f || (&line == &lines.back() && &line != &block.lines.back()))) {
            const float dots = ellipsis.emplace("…", CurrentFormat()).Pen(1) * block.scale;
            while (end > line.begin && widthTo(end) + dots > Box().x) --end;
            width = widthTo(end) + dots;
        }

        const Vec2 origin(rect.min.x + (rect.size.x - width) * before.x, top - line.baseline);
        if (painter.IsClipped(origin, line)) continue;
        // The limit cuts only here, after the line is placed, so letters do not move while a text
        // is revealed. A line wholly beyond the limit adds nothing.
        painter.Add(layout, line.begin, std::min(end, m_VisibleCharacters), origin);
        // The dots wait until every character before them is shown.
        if (ellipsis && end <= m_VisibleCharacters) painter.Add(*ellipsis, 0, 1, origin + Vec2(widthTo(end), 0));
    }

    const Material& material = GetMaterial() ? GetMaterial() : PerRun<TextMaterial>().material;
    if (m_Shadow != Vec2(0)) painter.PaintLetters(material, m_Outline, m_Shadow, &m_ShadowColor);
    if (m_Outline > 0) painter.PaintLetters(material, m_Outline, Vec2(0), &m_OutlineColor);
    painter.PaintLetters(material, 0, Vec2(0), nullptr);
    painter.PaintSprites();
}

}  // namespace loam
