#include "engine/text/Label.h"

namespace loam {

LOAM_REGISTER(Label);

namespace {

constexpr float Unlimited = std::numeric_limits<float>::infinity();
// An outline grows each letter towards its neighbours and so closes the gap between two words by twice its thickness,
// most of which is given back to the space between them. Letters within a word may touch: that is the outlined look.
constexpr float WordSpacingPerOutline = 1.5f;

bool Fits(const TextBlock& block, Vec2 box) {
    return glm::all(glm::lessThanEqual(block.size, box * 1.001f));
}

}  // namespace

void Label::SetText(std::string text) {
    if (text == m_Text) return;
    m_Text = std::move(text);
    Reshape();
}

void Label::Reshape() {
    m_Shaped.reset();
    if (GetObject().Get<FitContent>()) GetObject().MarkForLayout();
}

Vec2 Label::Box() const {
    const Vec2 size = GetObject().Size();
    return {size.x > 0 ? size.x : Unlimited, size.y > 0 ? size.y : Unlimited};
}

TextLayout::Format Label::CurrentFormat() const {
    const float outline = std::min(m_Outline, ThickestOutline * m_FontSize);
    return {m_FontSize, m_Bold, m_LineSpacing, m_LetterSpacing, WordSpacingPerOutline * outline, m_IsName};
}

float Label::WrapWidth() const {
    return m_Wrap ? Box().x : Unlimited;
}

const TextLayout& Label::Shaped() const {
    if (!m_Shaped || m_ShapedLanguage != GetTextLanguage()) {
        m_Shaped = TextLayout(m_Text, CurrentFormat());
        m_ShapedLanguage = GetTextLanguage();
        m_Fitted.reset();
        m_Measured = {};
    }
    return *m_Shaped;
}

const TextBlock& Label::Fitted() const {
    const TextLayout& layout = Shaped();
    const Vec2 box = Box();
    if (m_Fitted && m_FittedBox == box) return *m_Fitted;
    m_FittedBox = box;

    // Smaller letters are better than a word cut in two, or a Japanese word parted between two lines where smaller
    // letters keep it whole.
    const auto isGood = [&](const TextBlock& block) {
        return Fits(block, box) && !block.hasCutWord && !block.hasPartedWord;
    };
    m_Fitted = layout.Set(WrapWidth());
    if (isGood(*m_Fitted) || m_MinSize <= 0 || m_MinSize >= m_FontSize) return *m_Fitted;

    TextBlock smallest = layout.Set(WrapWidth(), m_MinSize / m_FontSize);
    if (!isGood(smallest) && smallest.hasPartedWord && Fits(*m_Fitted, box) && !m_Fitted->hasCutWord) return *m_Fitted;
    m_Fitted = std::move(smallest);
    for (float tooLarge = 1; isGood(*m_Fitted) && tooLarge - m_Fitted->scale > 0.01f;) {
        TextBlock block = layout.Set(WrapWidth(), (m_Fitted->scale + tooLarge) / 2);
        if (isGood(block))
            m_Fitted = std::move(block);
        else
            tooLarge = block.scale;
    }
    return *m_Fitted;
}

float Label::SmallestShownSize() const {
    const std::vector<Markup::Style>& styles = Shaped().Text().styles;
    const std::u32string& characters = Characters();
    const int shown = std::min(CharacterCount(), m_VisibleCharacters);
    float smallest = 0;
    for (int i = 0; i < shown; ++i) {
        if (styles[i].sprite || characters[i] <= U' ' || characters[i] == U'\u00A0' || characters[i] == U'\u3000')
            continue;
        const float size = styles[i].size > 0 ? styles[i].size : m_FontSize;
        if (smallest == 0 || size < smallest) smallest = size;
    }
    return smallest * Fitted().scale;
}

bool Label::IsOverflowing() const {
    return !Fits(Fitted(), Box());
}

Rect Label::TextRect() const {
    const TextBlock& block = Fitted();
    const Rect rect = GetObject().LocalRect();
    float width = 0;
    for (const TextLine& line : block.lines) width = std::max(width, line.width);
    const Vec2 size = glm::min(Vec2(width, block.size.y), rect.size), before = SpareBefore(m_Align);
    return {rect.min + (rect.size - size) * Vec2(before.x, 1 - before.y), size};
}

float Label::Measure(int axis) const {
    const TextLayout& layout = Shaped();
    const float width = axis == 0 ? Unlimited : WrapWidth();
    // A label's size is asked for far more often than its text or box change, as by every damage number in a crowd.
    auto& measured = m_Measured[static_cast<size_t>(axis)];
    if (!measured || measured->first != width) measured.emplace(width, layout.Set(width).size[axis]);
    return measured->second;
}

std::vector<std::string> Label::Paginate(const std::string& text, float height) const {
    std::vector<std::string> pages;
    int begin = 0, end = 0;
    float used = 0;
    for (const TextLine& line : TextLayout(text, CurrentFormat()).Set(WrapWidth()).lines) {
        const bool isBlank = line.visibleEnd == line.begin;
        if (end > begin && used + line.height > height * 1.001f) {
            pages.push_back(Markup::Slice(text, std::exchange(begin, end), end));
            used = 0;
        }
        used += line.height;
        if (!isBlank) end = line.visibleEnd;
    }
    if (pages.empty()) return {text};
    if (end > begin) pages.push_back(Markup::Slice(text, begin, end));
    return pages;
}

}  // namespace loam
