#include "engine/text/TextLayout.h"

#include <utility>

#include <linebreak.h>

#include "engine/text/Fonts.h"
#include "engine/text/Utf8.h"

namespace loam {
namespace {

// In ems. The middle is that of capitals and Han characters, above the baseline.
constexpr float LineHeight = 1.25f, Middle = 0.37f;
constexpr float SpriteHeight = 1.2f, SpriteMargin = 0.05f;
constexpr float ReadingSize = 0.5f, ReadingRise = 1;

bool IsControl(char32_t character) {
    return character < U' ' || character == U'\u200B' || character == Markup::WordJoinerCharacter;
}

bool IsWordSpace(char32_t character) {
    return character == U' ' || character == U'\u00A0';
}

bool IsBlank(char32_t character) {
    return IsControl(character) || character == U' ' || character == U'\u3000';
}

// Runs of these stay together as words, and hold on to what stands before them, unless it is a blank.
bool IsLatin(char32_t character) {
    constexpr std::u32string_view marks = U"<>=/().,#";
    return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z') ||
           (character >= U'0' && character <= U'9') || marks.find(character) != marks.npos;
}

bool IsLetterOrDigit(char32_t character) {
    return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z') ||
           (character >= U'0' && character <= U'9');
}

// A run of these is one word, a name or a borrowed word, which is parted only where it is longer than a line. The
// middle dot between two such words is not one of them.
bool IsKatakana(char32_t character) {
    return (character >= U'\u30A1' && character <= U'\u30FF' && character != U'\u30FB') ||
           (character >= U'\u31F0' && character <= U'\u31FF') || (character >= U'\uFF66' && character <= U'\uFF9F');
}

bool IsHiragana(char32_t character) {
    return character >= U'\u3041' && character <= U'\u309F';
}

// A polite ending, and the kana that join it to the verb's written stem, stay with that stem: "動かせます" is one word.
// Longer runs of kana are phrases, which may be parted.
bool IsVerbWithEnding(std::u32string_view kana) {
    constexpr std::size_t LongestTail = 6;
    constexpr std::u32string_view endings[] = {U"ます", U"ません", U"ました",  U"ましょう",
                                               U"です", U"でした", U"でしょう"};
    return kana.size() <= LongestTail &&
           std::ranges::any_of(endings, [&](std::u32string_view ending) { return kana.ends_with(ending); });
}

bool IsOpening(char32_t character) {
    constexpr std::u32string_view openings = U"(（[｛〔〈《「『【〘〖〝‘“｟«";
    return openings.find(character) != openings.npos;
}

bool IsHan(char32_t character) {
    return character >= 0x3400 && character <= 0x9fff;
}

// Closing marks, small kana and the like, which never begin a line in Chinese or Japanese.
bool IsNonStarter(char32_t character) {
    constexpr std::u32string_view marks =
        U",)]｝、。）〕〉》」』】〙〗〟’”｠»ァィゥェォッャュョヮヵヶっぁぃぅぇぉゃゅょゎ‐゠–〜ー?!！？‼⁇⁈⁉・:;.：；，";
    return marks.find(character) != marks.npos;
}

// Places where a line may end, though only where the phrase that they lie in is longer than a line: where its words
// meet ("近接|ダメージ", "戦士に|なる"), or, failing that, inside a word.
constexpr char BreakInsidePhrase = 16, BreakInsideWord = 17;

enum class Script { Han, Hiragana, Katakana, Other };

Script ScriptOf(char32_t character) {
    if (IsHan(character) || character == U'々' || character == U'〆') return Script::Han;
    if (IsHiragana(character)) return Script::Hiragana;
    return IsKatakana(character) ? Script::Katakana : Script::Other;
}

// Numbers, letters and icons that hold on to the Japanese word after them: "3人", "HPを", "20%ずつ".
bool LeadsWord(char32_t character) {
    constexpr std::u32string_view marks = U"%+-×＋－％";
    return (IsLatin(character) && character != U')' && character != U',' && character != U'.') ||
           character == Markup::SpriteCharacter || marks.find(character) != marks.npos;
}

// Whether a Japanese phrase ends between the characters at `at` and `at` + 1, where a line may end. A phrase ends after
// a blank or a mark, before an opening mark, and where kana that end on a particle meet a new word in Han characters
// or katakana: "通常の|敵に", "英雄の|攻撃力が". A word in Han characters, a run of kana, a katakana word with the Han
// characters beside it ("毒キノコ大王") and a number with its counter ("5秒間") are not parted.
bool EndsPhrase(std::u32string_view text, size_t at) {
    const char32_t before = text[at], after = text[at + 1];
    const Script first = ScriptOf(before), second = ScriptOf(after);
    if (first == Script::Other && second == Script::Other) return true;
    // A share holds on to nothing but the kana after it: "20%|速く", "20%ずつ".
    if (before == U'%' || before == U'％') return second != Script::Hiragana;
    if (first == Script::Other) return !LeadsWord(before);
    // A line may end before a word in letters only where it does not hold on to what stands before it.
    if (second == Script::Other) return IsOpening(after) || IsBlank(after) || IsLatin(after);
    if (first != Script::Hiragana || second == Script::Hiragana) return false;
    // The honorific prefixes stay with their word ("お守り"), and so does the one kana of a verb's stem that joins a
    // compound ("守り手", "受け取る", "使い手"); a particle or most other endings do not ("敵の盾", "同じ敵").
    constexpr std::u32string_view prefixes = U"おご", joining = U"いきぎしちつびみりけげせねべめれえん";
    if (prefixes.find(before) != prefixes.npos) return false;
    const bool isLoneKana = at > 0 && ScriptOf(text[at - 1]) == Script::Han;
    return !isLoneKana || joining.find(before) == joining.npos;
}

// Whether two words, or a word and its ending, meet inside a phrase between the characters at `at` and `at` + 1: a
// katakana word and Han characters, either and the kana or the signed number after it, or a name put into the text
// and what stands beside it.
bool JoinsWords(std::u32string_view text, size_t at) {
    constexpr std::u32string_view signs = U"+-×＋－";
    const char32_t before = text[at], after = text[at + 1];
    if (before != Markup::WordJoinerCharacter &&
        ((at + 2 < text.size() && text[at + 2] == Markup::WordJoinerCharacter) ||
         (at > 0 && text[at - 1] == Markup::WordJoinerCharacter)))
        return true;
    const Script first = ScriptOf(before), second = ScriptOf(after);
    if (first == Script::Other || first == Script::Hiragana) return false;
    return signs.find(after) != signs.npos || (second != first && second != Script::Other);
}

// The number of kana of the particle that begins at `at` and holds on to the word before it, or 0: "の" in "英雄の" and
// "英雄のHP", "には" in "森には", "を" in "HPを" and "「日課完了」を". After a kana it is not told from the next word,
// and "で" that begins "できる", "が" of "上がる" and "や" of "出やすい" begin no particle.
size_t ParticleAt(std::u32string_view text, size_t at) {
    if (at == 0 || at >= text.size()) return 0;
    const char32_t before = text[at - 1];
    constexpr std::u32string_view wordEnds = U"%％」』）)";
    const bool isAfterWord = ScriptOf(before) == Script::Han || ScriptOf(before) == Script::Katakana ||
                             IsLetterOrDigit(before) || before == Markup::SpriteCharacter ||
                             wordEnds.find(before) != wordEnds.npos;
    if (!isAfterWord) return 0;
    const std::u32string_view rest = text.substr(at);
    constexpr std::u32string_view longer[] = {U"から", U"まで", U"より", U"だけ", U"など", U"ほど", U"には", U"では",
                                              U"とは", U"へは", U"にも", U"でも", U"とも", U"への", U"との", U"での"};
    // A particle of two kana may take one of one kana after it: "からの", "までに".
    constexpr std::u32string_view particles = U"のをにがはでともへや";
    for (const std::u32string_view each : longer)
        if (rest.starts_with(each))
            return each.size() + (rest.size() > each.size() && particles.find(rest[each.size()]) != particles.npos);
    if (particles.find(rest[0]) == particles.npos) return 0;
    const std::u32string_view next = rest.substr(1, 1);
    const auto isNext = [&](std::u32string_view kana) { return !next.empty() && kana.find(next[0]) != kana.npos; };
    if ((rest[0] == U'で' && isNext(U"き")) || (rest[0] == U'が' && isNext(U"るりれらろっ")) ||
        (rest[0] == U'や' && isNext(U"すしさせ")))
        return 0;
    return 1;
}

// Whether the character at `at` is the last kana of a particle that holds on to the word before it.
bool EndsParticle(std::u32string_view text, size_t at) {
    constexpr size_t Longest = 3;
    for (size_t back = 0; back < Longest && back <= at; ++back)
        if (ParticleAt(text, at - back) == back + 1) return true;
    return false;
}

// Chooses the face of each character, so that the Han characters of one text never come from two.
class FontChoice {
public:
    explicit FontChoice(std::u32string_view text) {
        if (GetTextLanguage() != TextLanguage::Default)
            m_HanFaceFrom = U'\u2000';
        else if (std::ranges::any_of(text, [](char32_t each) { return IsHan(each) && !Font::Main(false).Has(each); }))
            m_HanFaceFrom = U'\u3000';
    }

    // Null when no face has it.
    Font* For(char32_t character, bool isBold) const {
        Font& main = Font::Main(isBold);
        if (character < m_HanFaceFrom && main.Has(character)) return &main;
        if (Font& han = Font::Han(isBold); han.Has(character)) return &han;
        return main.Has(character) ? &main : nullptr;
    }

private:
    char32_t m_HanFaceFrom = 0x110000;
};

}  // namespace

bool TextLayout::MayPartName(char32_t before, char32_t after) {
    constexpr std::u32string_view separators = U"：:、,，・･·-‐/／";
    if (IsBlank(before) || IsBlank(after) || separators.find(before) != separators.npos) return true;
    const auto isOtherWord = [](char32_t each) { return IsHan(each) || IsHiragana(each); };
    return (IsKatakana(before) && isOtherWord(after)) || (isOtherWord(before) && IsKatakana(after));
}

bool TextLayout::MayCutWord(char32_t before, char32_t after) {
    return !IsNonStarter(after) && !IsOpening(before) && !(IsKatakana(before) && IsKatakana(after));
}

std::string TextLayout::KeepWhole(std::string_view text) {
    if (GetTextLanguage() != TextLanguage::Default) return std::string(text);
    std::string whole;
    char32_t before = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view from = rest;
        const char32_t each = Utf8::Take(rest);
        if (ScriptOf(before) != Script::Other && ScriptOf(each) != Script::Other && !MayPartName(before, each))
            whole += Markup::WordJoiner;
        whole += from.substr(0, from.size() - rest.size());
        before = each;
    }
    return whole;
}

TextLayout::TextLayout(std::string_view text, const Format& format) : m_Text(Markup::Parse(text)), m_Format(format) {
    Shape();
    AddReadings();
    FindBreaks();
}

float TextLayout::SizeOf(int character) const {
    const float size = m_Text.styles[character].size;
    return size > 0 ? size : m_Format.fontSize;
}

void TextLayout::Shape() {
    const std::u32string_view text = m_Text.characters;
    const int count = static_cast<int>(text.size());
    const FontChoice choice(text);
    std::vector<Font*> fonts(count);
    std::vector<float> advances(count);

    for (int i = 0; i < count; ++i) {
        const Markup::Style& style = m_Text.styles[i];
        if (style.sprite) {
            const float size = SizeOf(i), height = SpriteHeight * size;
            m_Pieces.push_back({i, nullptr, {SpriteMargin * size, Middle * size - height / 2}, height});
            advances[i] = height * style.sprite->size.x / style.sprite->size.y + 2 * SpriteMargin * size;
        } else if (!IsControl(text[i])) {
            fonts[i] = choice.For(text[i], style.isBold || m_Format.isBold);
            if (!fonts[i]) m_Missing += text[i];
        }
    }
    for (int begin = 0, end = 0; begin < count; begin = end) {
        while (end < count && fonts[end] == fonts[begin]) ++end;
        if (!fonts[begin]) continue;
        for (const Font::Shaped& shaped : fonts[begin]->Shape(text.substr(begin, end - begin))) {
            const int i = begin + shaped.character;
            m_Pieces.push_back({i, shaped.glyph, shaped.offset * SizeOf(i) + Vec2(advances[i], 0), SizeOf(i)});
            advances[i] += shaped.advance * SizeOf(i);
        }
    }
    for (int i = 0; i < count; ++i) {
        const float advance = advances[i] + (IsWordSpace(text[i]) ? m_Format.wordSpacing : 0);
        m_Pens.push_back(m_Pens.back() + advance + (advance > 0 ? m_Format.letterSpacing : 0));
    }
}

void TextLayout::AddReadings() {
    for (const Markup::Ruby& ruby : m_Text.rubies) {
        const FontChoice choice(ruby.reading);
        const float size = SizeOf(ruby.begin) * ReadingSize;
        const size_t first = m_Pieces.size();
        Vec2 pen(0, SizeOf(ruby.begin) * ReadingRise);
        for (const char32_t& character : ruby.reading) {
            Font* font = choice.For(character, m_Format.isBold);
            if (!font) {
                m_Missing += character;
                continue;
            }
            for (const Font::Shaped& shaped : font->Shape({&character, 1})) {
                m_Pieces.push_back({ruby.begin, shaped.glyph, pen + shaped.offset * size, size});
                pen.x += shaped.advance * size;
            }
        }
        for (size_t i = first; i < m_Pieces.size(); ++i)
            m_Pieces[i].offset.x += (Pen(ruby.end) - Pen(ruby.begin) - pen.x) / 2;
    }
    std::ranges::stable_sort(m_Pieces, {}, &Piece::character);
}

void TextLayout::FindBreaks() {
    [[maybe_unused]] static const bool isReady = (init_linebreak(), true);
    std::vector<utf32_t> text(m_Text.characters.begin(), m_Text.characters.end());
    if (text.empty()) return;
    // A sprite holds on to the word or number beside it, as a letter would.
    std::ranges::replace(text, utf32_t{Markup::SpriteCharacter}, utf32_t{'a'});
    // The library lets small kana and the long-vowel mark start a line, but not the repetition mark.
    constexpr std::u32string_view nonStarters = U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー";
    std::ranges::replace_if(
        text, [&](char32_t each) { return nonStarters.find(each) != nonStarters.npos; }, utf32_t{U'々'});
    m_Breaks.resize(text.size());
    set_linebreaks_utf32(text.data(), text.size(), GetTextLanguage() == TextLanguage::Default ? "en" : "zh",
                         m_Breaks.data());
    // A Latin word or number is not parted from the letter before it, except from one that follows an opening mark,
    // or from the mark that ends a sentence or a clause.
    // In Japanese, a particle ends its phrase before a word in letters as before any other: "英雄の|HPを|35%".
    constexpr std::u32string_view clauseEnds = U"、。，！？」』）";
    const bool isJapanese = GetTextLanguage() == TextLanguage::Default;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const bool followsOpening = i > 0 && !IsLatin(text[i]) && IsOpening(text[i - 1]);
        const bool endsClause = clauseEnds.find(text[i]) != clauseEnds.npos;
        const bool endsParticle = isJapanese && IsLetterOrDigit(text[i + 1]) && EndsParticle(m_Text.characters, i);
        if (m_Breaks[i] == LINEBREAK_ALLOWBREAK && IsLatin(text[i + 1]) && !IsBlank(text[i]) && !followsOpening &&
            !endsClause && !endsParticle)
            m_Breaks[i] = LINEBREAK_NOBREAK;
        if (m_Breaks[i] == LINEBREAK_ALLOWBREAK && IsKatakana(m_Text.characters[i]) &&
            IsKatakana(m_Text.characters[i + 1]))
            m_Breaks[i] = LINEBREAK_NOBREAK;
    }
    const std::u32string_view shown = m_Text.characters;
    for (size_t begin = 1; begin < shown.size(); ++begin) {
        if (!IsHiragana(shown[begin]) || !IsHan(shown[begin - 1])) continue;
        size_t end = begin;
        while (end < shown.size() && IsHiragana(shown[end])) ++end;
        if (IsVerbWithEnding(shown.substr(begin, end - begin)))
            std::replace(&m_Breaks[begin - 1], &m_Breaks[end - 1], LINEBREAK_ALLOWBREAK, LINEBREAK_NOBREAK);
        begin = end;
    }
    if (m_Format.isName) KeepNameWhole();
    for (const Markup::Ruby& ruby : m_Text.rubies)
        std::replace(&m_Breaks[ruby.begin], &m_Breaks[ruby.end - 1], LINEBREAK_ALLOWBREAK, LINEBREAK_NOBREAK);
    // Chinese lines part between any two Han characters; Japanese ones rather between phrases.
    if (GetTextLanguage() == TextLanguage::Default) FindPhrases();
    m_Breaks.back() = LINEBREAK_MUSTBREAK;
}

void TextLayout::FindPhrases() {
    const std::u32string_view shown = m_Text.characters;
    for (size_t i = 0; i + 1 < shown.size(); ++i)
        if (m_Breaks[i] == LINEBREAK_ALLOWBREAK && !EndsPhrase(shown, i))
            m_Breaks[i] = JoinsWords(shown, i) ? BreakInsidePhrase : BreakInsideWord;
    // A particle holds on to the word before it as the word's own characters do, and the kana after it begin a new
    // word: "重騎士に|なる", not "重騎士|になる".
    for (size_t at = 1; at < shown.size(); ++at) {
        const size_t length = ParticleAt(shown, at);
        if (length == 0) continue;
        if (m_Breaks[at - 1] == LINEBREAK_ALLOWBREAK || m_Breaks[at - 1] == BreakInsidePhrase)
            m_Breaks[at - 1] = BreakInsideWord;
        at += length - 1;
        if (at + 1 < shown.size() && m_Breaks[at] == BreakInsideWord && IsHiragana(shown[at + 1]))
            m_Breaks[at] = BreakInsidePhrase;
    }
}

void TextLayout::KeepNameWhole() {
    const std::u32string_view shown = m_Text.characters;
    for (size_t i = 0; i + 1 < shown.size(); ++i)
        if (m_Breaks[i] == LINEBREAK_ALLOWBREAK && !MayPartName(shown[i], shown[i + 1]))
            m_Breaks[i] = LINEBREAK_NOBREAK;
}

TextBlock TextLayout::Set(float width, float scale) const {
    TextBlock block;
    block.scale = scale;
    // A box that was sized to the text must not lose the last letter to rounding.
    const float room = width / scale * 1.0001f + m_Format.letterSpacing;
    // A line ends where a phrase ends, and inside a phrase only where the phrase is longer than the line.
    int begin = 0, lastChance = 0, lastSeam = 0, lastPhraseEnd = 0;
    for (int i = 0; i < std::ssize(m_Breaks); ++i) {
        while (i > begin && !IsBlank(m_Text.characters[i]) && Pen(i + 1) - Pen(begin) > room) {
            // Where two words meet, unless that leaves the line less than a third full.
            const bool isSeamFar = lastSeam > begin && Pen(lastSeam) - Pen(begin) >= room / 3;
            const int chance = lastPhraseEnd > begin ? lastPhraseEnd : isSeamFar ? lastSeam : lastChance;
            block.hasCutWord |= chance <= begin;
            block.hasPartedWord |= chance > begin && m_Breaks[chance - 1] == BreakInsideWord;
            const int end = chance > begin ? chance : CutPlace(begin, i);
            AddLine(block, std::exchange(begin, end), end);
        }
        if (m_Breaks[i] == LINEBREAK_ALLOWBREAK) lastChance = lastSeam = lastPhraseEnd = i + 1;
        if (m_Breaks[i] == BreakInsidePhrase) lastChance = lastSeam = i + 1;
        if (m_Breaks[i] == BreakInsideWord) lastChance = i + 1;
        if (m_Breaks[i] == LINEBREAK_MUSTBREAK) AddLine(block, std::exchange(begin, i + 1), i + 1);
    }
    return block;
}

int TextLayout::CutPlace(int begin, int overflow) const {
    // Even a word cut in two keeps its closing mark, and its run of katakana where it can.
    for (int at = overflow; at > begin; --at)
        if (MayCutWord(m_Text.characters[at - 1], m_Text.characters[at])) return at;
    return overflow;
}

void TextLayout::AddLine(TextBlock& block, int begin, int end) const {
    TextLine line{begin, end, end};
    while (line.visibleEnd > begin && IsBlank(m_Text.characters[line.visibleEnd - 1])) --line.visibleEnd;
    line.width = std::max(Pen(line.visibleEnd) - Pen(begin) - m_Format.letterSpacing, 0.f) * block.scale;

    float size = SizeOf(begin), reading = 0;
    for (int i = begin; i < line.visibleEnd; ++i) size = std::max(size, SizeOf(i));
    for (const Markup::Ruby& ruby : m_Text.rubies)
        if (ruby.begin >= begin && ruby.begin < end) reading = size * ReadingSize;
    const float body = size * LineHeight * m_Format.lineSpacing;
    line.height = (reading + body) * block.scale;
    line.baseline = block.size.y + (reading + body / 2 + size * Middle) * block.scale;

    block.size = {std::max(block.size.x, line.width), block.size.y + line.height};
    block.lines.push_back(line);
}

}  // namespace loam
