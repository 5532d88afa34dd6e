// Rich text (engine/text/Markup.h) in its object's rectangle, on a canvas or in the world. It wraps, and then shrinks
// down to its minimum size until it fits; a side of length 0 sets no limit. Every query is up to date at once and
// needs no graphics context. Counts and positions are code points of the text without its markup, in which a sprite
// is one.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/TextLanguage.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace loam {

class Label : public Graphic, public Measurable {
public:
    static constexpr int AllCharacters = std::numeric_limits<int>::max();
    // The thickest outline that is painted and spaced for, in ems.
    static constexpr float ThickestOutline = 0.2f;

    const std::string& Text() const { return m_Text; }
    void SetText(std::string text);
    float FontSize() const { return m_FontSize; }
    bool IsName() const { return m_IsName; }
    void SetAlign(Align align) { m_Align = align; }
    void SetOutlineColor(const Color& color) { m_OutlineColor = color; }
    // Shows only the first characters, each where it stands in the whole text. A new text keeps the limit.
    int VisibleCharacters() const { return m_VisibleCharacters; }
    void SetVisibleCharacters(int count) { m_VisibleCharacters = count; }

    const std::u32string& Characters() const { return Shaped().Text().characters; }
    int CharacterCount() const { return static_cast<int>(Characters().size()); }
    const std::vector<TextLine>& Lines() const { return Fitted().lines; }
    // The font size after shrinking.
    float FittedFontSize() const { return m_FontSize * Fitted().scale; }
    // The smallest size after shrinking of any character that is shown, a <size> tag's included; 0 when none is.
    // Ruby readings are left out: they are meant to be small beside the text that they explain.
    float SmallestShownSize() const;
    // At the full font size: the width without wrapping, and the height at the present width.
    Vec2 PreferredSize() const { return {Measure(0), Measure(1)}; }
    // Where its lines stand in its object, in local units, as wide as the widest and cut to the object's rectangle.
    Rect TextRect() const;
    // The text does not fit its rectangle even at the minimum size.
    bool IsOverflowing() const;
    // The characters that no font can draw.
    const std::u32string& MissingCharacters() const { return Shaped().Missing(); }
    // Cuts a text, set at this label's width and full font size, into pages of that height with at least one line each.
    // A page ends with its last visible character and the next starts right after it; tags are closed and opened
    // again across a cut. A text that fits is its own only page.
    std::vector<std::string> Paginate(const std::string& text, float height) const;

    float Measure(int axis) const override;
    void Draw(DrawList& list) override;

    LOAM_FIELDS(Graphic, m_Text, m_FontSize, m_MinSize, m_Bold, m_Align, m_Wrap, m_IsName, m_Ellipsis, m_LineSpacing,
                m_LetterSpacing, m_Outline, m_OutlineColor, m_Shadow, m_ShadowColor, m_IsInkSteady)

private:
    TextLayout::Format CurrentFormat() const;
    // The rectangle's size, infinite on a side that sets no limit.
    Vec2 Box() const;
    float WrapWidth() const;
    void Reshape();
    const TextLayout& Shaped() const;
    const TextBlock& Fitted() const;

    std::string m_Text;
    // A minimum of 0 never shrinks.
    float m_FontSize = 28, m_MinSize = 16;
    bool m_Bold = false;
    Align m_Align = Align::Center;
    bool m_Wrap = true;
    // It holds a name, or a name and a few words about it: its lines part only between words, and a word that is longer
    // than a line makes the text smaller down to the minimum size before it is parted.
    bool m_IsName = false;
    // What still does not fit is left out, and an ellipsis says so.
    bool m_Ellipsis = false;
    float m_LineSpacing = 1, m_LetterSpacing = 0;
    // The outline's thickness at the full font size, of which it can be a fifth at most.
    float m_Outline = 0;
    Color m_OutlineColor = Color::FromBytes(0x33, 0x22, 0x2b);
    // The drop shadow's offset; there is none at 0.
    Vec2 m_Shadow{0};
    Color m_ShadowColor = m_OutlineColor;
    // The outline and the shadow fade as the letters do rather than sooner, so that a fading text keeps its edge over
    // a busy ground, at the cost of darkening while it fades.
    bool m_IsInkSteady = false;
    int m_VisibleCharacters = AllCharacters;

    mutable std::optional<TextLayout> m_Shaped;
    mutable TextLanguage m_ShapedLanguage = TextLanguage::Default;
    mutable std::optional<TextBlock> m_Fitted;
    mutable Vec2 m_FittedBox{0};
    // Of each axis, for the width that it was laid out in.
    mutable std::array<std::optional<std::pair<float, float>>, 2> m_Measured;
};

}  // namespace loam
