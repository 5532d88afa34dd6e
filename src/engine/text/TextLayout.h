// Shapes a rich text once and sets it in lines as often as asked. It needs no graphics context. Positions count code
// points of the text without its markup.
#pragma once

#include <vector>

#include "engine/text/Markup.h"

namespace loam {

struct Glyph;

struct TextLine {
    // Its characters. Those from visibleEnd on are spaces or the line feed.
    int begin = 0, visibleEnd = 0, end = 0;
    float width = 0, height = 0;
    // Down from the top of the text.
    float baseline = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    Vec2 size{0};
    // The share of the full font size that it is set in.
    float scale = 1;
    // A word was longer than a line and had to be cut.
    bool hasCutWord = false;
    // A Japanese phrase was longer than a line and had to be parted inside a word.
    bool hasPartedWord = false;
};

class TextLayout {
public:
    struct Format {
        float fontSize = 28;
        bool isBold = false;
        // A factor, and a distance at the full font size.
        float lineSpacing = 1, letterSpacing = 0;
        // Added to each space between words, at the full font size.
        float wordSpacing = 0;
        // For names: lines part only where MayPartName allows.
        bool isName = false;

        bool operator==(const Format&) const = default;
    };
    // A glyph or a sprite at the full font size, placed from the point where its character stands on the baseline.
    struct Piece {
        int character = 0;
        Glyph* glyph = nullptr;
        Vec2 offset{0};
        float size = 0;
    };

    // Whether a name may go on in a new line between two of its characters: after a blank or a separator (a colon, a
    // comma, a middle dot, a dash or a slash), or where a katakana word meets a word in
    // Han characters or hiragana. A run of kana, of Han
    // characters or of letters is one word, which is made smaller rather than parted.
    static bool MayPartName(char32_t before, char32_t after);
    // Whether a word that is longer than its line may be cut between two of its characters: not before a closing mark
    // or a small kana, not after an opening mark, and not inside a run of katakana.
    static bool MayCutWord(char32_t before, char32_t after);

    // A name or term to be put into a Japanese sentence, which lines then part only where MayPartName allows: a word
    // joiner between each two other characters of its Han characters and kana. Chinese lines part between any two Han
    // characters, names too, and text in letters parts only at its blanks, so there it stays as it is.
    static std::string KeepWhole(std::string_view text);

    TextLayout() = default;
    TextLayout(std::string_view text, const Format& format);

    // Breaks the lines at a width, which may be infinite.
    TextBlock Set(float width, float scale = 1) const;

    const Markup& Text() const { return m_Text; }
    // In the order of their characters.
    const std::vector<Piece>& Pieces() const { return m_Pieces; }
    // Where a character would stand if the whole text were one line; good for the end of the text too.
    float Pen(int character) const { return m_Pens[character]; }
    // The characters that no font has.
    const std::u32string& Missing() const { return m_Missing; }

private:
    float SizeOf(int character) const;
    void Shape();
    void AddReadings();
    void FindBreaks();
    void KeepNameWhole();
    // Marks the places where a line may end inside a phrase of Japanese.
    void FindPhrases();
    // Where a word that overflows its line at `overflow` is cut, after `begin`.
    int CutPlace(int begin, int overflow) const;
    void AddLine(TextBlock& block, int begin, int end) const;

    Markup m_Text;
    Format m_Format;
    std::vector<Piece> m_Pieces;
    std::vector<float> m_Pens{0};
    // Whether a line may or must end after each character.
    std::string m_Breaks;
    std::u32string m_Missing;
};

}  // namespace loam
