#include <span>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/text/Fonts.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using Texts = std::vector<std::string>;

// The label has laid out the text in exactly these lines, each as it shows.
void ExpectLines(const Label& label, std::string_view text, const Texts& lines) {
    ASSERT_EQ(label.Lines().size(), lines.size()) << text;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = label.Lines()[i];
        EXPECT_EQ(label.Characters().substr(line.begin, line.visibleEnd - line.begin), Utf8::Decode(lines[i])) << text;
    }
}

class LabelTest : public EngineTest {
protected:
    // Makes the label just wide enough for a text.
    void SetWidthOf(const std::string& text) {
        m_Label.SetText(text);
        m_Label.GetObject().SetSize({m_Label.PreferredSize().x + 4, 0});
    }

    // A text that the label lays out in these lines when it is just wide enough for `widthOf`.
    struct LineCase {
        std::string widthOf, text;
        Texts lines;
    };

    void ExpectCases(std::span<const LineCase> cases) {
        for (const auto& [widthOf, text, lines] : cases) {
            SetWidthOf(widthOf);
            m_Label.SetText(text);
            ExpectLines(m_Label, text, lines);
        }
    }

    Label& m_Label = *Spawn(R"(<Object><Label fontSize="20" minSize="0"/></Object>)").Get<Label>();
};

TEST_F(LabelTest, BreaksLines) {
    const LineCase cases[] = {
        {"one two", "one two one   two", {"one two", "one", "two"}},
        {"one two", "one two\u00a0one", {"one", "two\u00a0one"}},
        {"one two", "a\r\n\nb", {"a", "", "b"}},
        {"mmm", "mmmmm", {"mmm", "mm"}},
        {"あいう", "あいうえお", {"あいう", "えお"}},
        {"あいう", "あいう。え", {"あい", "う。え"}},
        {"あいう", "あい「う」", {"あい", "「う」"}},
        {"あいう", "あい<ruby=いう>うえ</ruby>", {"あい", "うえ"}},
        {"あいう", "あいう1個", {"あい", "う1個"}},
        {"あいう", "あ「う123", {"あ「う", "123"}},
        {"あいうえ", "あいマリー", {"あい", "マリー"}},
        {"あいうえ", "あいバー・リー", {"あいバー・", "リー"}},
        // A verb keeps its polite ending; a long run of kana may still be parted.
        {"あいうえおか", "あいで動かせます。", {"あいで", "動かせます。"}},
        {"あいうえ", "あい見えます", {"あい", "見えます"}},
        {"あいう", "動くことができます", {"動くこ", "とがで", "きます"}},
        {"one two", "one we-do", {"one", "we-do"}},
        {"one two", "<color=#ff0000>one</color> two <i>", {"one two", "<i>"}},
    };
    ExpectCases(cases);
}

TEST_F(LabelTest, PunctuationAndSmallKanaStayWithTheirNeighbours) {
    constexpr std::u32string_view neverFirst =
        U",)]｝、。）〕〉》」』】〙〗〟’”｠»ァィゥェォッャュョヮヵヶっぁぃぅぇぉゃゅょゎ‐゠–〜ー?!！？‼⁇⁈⁉・:;.";
    constexpr std::u32string_view neverLast = U"(（[｛〔〈《「『【〘〖〝‘“｟«";
    for (const bool isOpening : {false, true}) {
        for (const char32_t each : isOpening ? neverLast : neverFirst) {
            const std::string mark = Utf8::Encode({&each, 1});
            SetWidthOf(isOpening ? "あい" + mark : "あいう");
            m_Label.SetText(isOpening ? "あい" + mark + "う" : "あいう" + mark);
            // A mark that no font has may take no room.
            if (m_Label.MissingCharacters().empty()) {
                EXPECT_NE(m_Label.Lines().at(1).begin, 3) << mark;
            }
        }
    }
}

TEST_F(LabelTest, ReadsNestedTagsAndToleratesFaultyOnes) {
    const Markup text =
        Markup::Parse("<color=#ff000080>é<color=#00ff00><b>b</color><size=9>c</b></color></b><size=x>\xff");
    EXPECT_EQ(text.characters, U"ébc<size=x>\uFFFD");
    EXPECT_EQ(text.styles[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(text.styles[2].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_TRUE(text.styles[2].isBold);
    EXPECT_FALSE(text.styles[3].isBold || text.styles[3].color);
    EXPECT_EQ(text.styles[3].size, 9);
}

TEST_F(LabelTest, ShrinksToItsMinimumAndThenOverflows) {
    Label& label =
        *Spawn(R"(<Object size="120 40"><Label fontSize="30" minSize="15" text="Go"/></Object>)").Get<Label>();
    EXPECT_EQ(label.FittedFontSize(), 30);
    label.SetText("Achievements");
    EXPECT_EQ(label.Lines().size(), 1u);
    EXPECT_NEAR(label.Lines()[0].width, 118, 2);
    EXPECT_FALSE(label.IsOverflowing());
    // A name is made smaller rather than broken, in Japanese as in English, though two lines would fit.
    Label& name = *Spawn(R"(<Object size="120 100"><Label fontSize="30" minSize="15"/></Object>)").Get<Label>();
    for (const char* text : {"Marigolden", "マリーゴールド"}) {
        name.SetText(text);
        EXPECT_EQ(name.Lines().size(), 1u) << text;
        EXPECT_LT(name.FittedFontSize(), 30) << text;
        EXPECT_FALSE(name.IsOverflowing()) << text;
    }
    label.SetText("Far more words than such a small box can ever hold");
    EXPECT_EQ(label.FittedFontSize(), 15);
    EXPECT_TRUE(label.IsOverflowing());
}

// The size that a label asks for follows its text, and the width that it wraps in, however often it is asked.
TEST_F(LabelTest, ItsPreferredSizeFollowsItsTextAndWidth) {
    m_Label.SetText("one two");
    const Vec2 both = m_Label.PreferredSize();
    EXPECT_EQ(m_Label.PreferredSize(), both);
    m_Label.SetText("one");
    const Vec2 one = m_Label.PreferredSize();
    EXPECT_LT(one.x, both.x * 0.7f);
    EXPECT_EQ(one.y, both.y);

    m_Label.SetText("one two");
    m_Label.GetObject().SetSize({one.x + 4, 0});
    EXPECT_EQ(m_Label.PreferredSize().x, both.x);
    EXPECT_GT(m_Label.PreferredSize().y, both.y * 1.5f);
    m_Label.GetObject().SetSize({0, 0});
    EXPECT_EQ(m_Label.PreferredSize(), both);
}

// An outline closes the gaps between words by twice its thickness, and those gaps grow by one and a half times it; the
// letters of a word keep their places.
TEST_F(LabelTest, AnOutlineWidensTheSpacesBetweenWords) {
    Label& outlined = *Spawn(R"(<Object><Label fontSize="20" minSize="0" outline="3"/></Object>)").Get<Label>();
    for (const auto& [text, spaces] : {std::pair{"Tap", 0}, {"Tap to play", 2}, {"Tap\u00a0to", 1}}) {
        m_Label.SetText(text);
        outlined.SetText(text);
        EXPECT_FLOAT_EQ(outlined.PreferredSize().x - m_Label.PreferredSize().x, 4.5f * spaces) << text;
    }
}

// A name parts only between its words, and shrinks rather than part a word; a text that is no name may part anywhere
// that the language allows.
TEST_F(LabelTest, NamesPartOnlyBetweenWords) {
    const struct {
        const char* text;
        bool isName;
        Texts lines;
    } cases[] = {
        // Running text parts between phrases, and is made smaller rather than parting a run of kana.
        {"ひかりの森のしずく", false, {"ひかりの", "森のしずく"}},
        {"いやしのしずく", false, {"いやしのしずく"}},
        // A name shrinks instead.
        {"ひかりの森のしずく", true, {"ひかりの森のしずく"}},
        {"治愈之泉水", true, {"治愈之泉水"}},
        // It parts after a separator, between words in two scripts, and at a blank.
        {"新たな英雄：マリー", true, {"新たな英雄：", "マリー"}},
        {"クローバー草原", true, {"クローバー", "草原"}},
        {"バーリーじいさん", true, {"バーリー", "じいさん"}},
        {"Healing Dewdrops", true, {"Healing", "Dewdrops"}},
    };
    SetWidthOf("いやしのし");
    const float width = m_Label.GetObject().Size().x;
    for (const auto& [text, isName, lines] : cases) {
        Label& label =
            *Spawn(fmt::format(R"(<Object size="{} 200"><Label fontSize="20" minSize="10" isName="{}"/></Object>)",
                               width, isName))
                 .Get<Label>();
        label.SetText(text);
        ExpectLines(label, text, lines);
        EXPECT_FALSE(label.IsOverflowing()) << text;
    }
}

// Japanese lines end between phrases: after a particle or a mark, or before a new word in Han characters or katakana.
// Only a phrase longer than the line is parted inside, where two words meet if that fills a third of the line, and
// a name put into the sentence is parted nowhere. Chinese lines go on parting between any two Han characters.
TEST_F(LabelTest, JapaneseLinesEndBetweenPhrases) {
    const std::string burn = TextLayout::KeepWhole("やけど"), field = TextLayout::KeepWhole("こはくの麦畑");
    const LineCase cases[] = {
        {"あいうえお", "魔法使いの攻撃で通常の敵を", {"魔法使いの", "攻撃で", "通常の敵を"}},
        {"あいうえおか", "キャンプに入れなかった守り手です。", {"キャンプに", "入れなかった", "守り手です。"}},
        {"あいうえおかき", "英雄の回避と会心が出やすくなる。", {"英雄の回避と", "会心が", "出やすくなる。"}},
        {"あいうえおかき", "この守り手は二度と戻りませんが、", {"この守り手は", "二度と", "戻りませんが、"}},
        {"あいうえおかきくけこさ",
         "メインは別々のクラスにしてください。",
         {"メインは別々の", "クラスにしてください。"}},
        {"あいうえおか", "やけど。HPを削る。", {"やけど。", "HPを削る。"}},
        // A share holds on to kana only; a word joiner keeps what no rule can tell.
        {"あいうえおかきく",
         "攻撃後の立て\u2060直しが20%速くなる。",
         {"攻撃後の", "立て\u2060直しが20%", "速くなる。"}},
        // Too long a phrase is parted where its words meet, or else where it must.
        {"あいうえ", "数秒ごとに、重騎士の攻撃力", {"数秒", "ごとに、", "重騎士の", "攻撃力"}},
        {"あいう", "どれをえらんでも", {"どれを", "えらん", "でも"}},
        {"あいう", "の" + burn, {"の", burn}},
        {"あいうえおかきく", field + "の最終ステージ", {field + "の", "最終ステージ"}},
    };
    ExpectCases(cases);

    SetTextLanguage(TextLanguage::SimplifiedChinese);
    EXPECT_EQ(TextLayout::KeepWhole("こはく治愈"), "こはく治愈");
    SetWidthOf("英雄的攻");
    m_Label.SetText("英雄的攻击力提高");
    ExpectLines(m_Label, "", {"英雄的攻", "击力提高"});
    SetTextLanguage(TextLanguage::Default);
}

// A particle holds on to the word before it, a name's too, and a phrase ends after it, before letters and digits as
// well; where a line would have to part the two, the label is made smaller instead.
TEST_F(LabelTest, AParticleStaysWithTheWordBeforeIt) {
    const std::string knight = TextLayout::KeepWhole("重騎士");
    const LineCase cases[] = {
        {"英雄のHPを", "英雄のHPを35%回復する。", {"英雄のHPを", "35%", "回復する。"}},
        {"英雄のあい", "英雄のHPを35%回復する。", {"英雄の", "HPを35%", "回復する。"}},
        {"あいうえお", "戦士の攻撃力の200%で敵を打つ。", {"戦士の", "攻撃力の", "200%で", "敵を打つ。"}},
        {"盾がすべて", "盾がすべて" + knight + "になる。", {"盾がすべて", knight + "に", "なる。"}},
        {"「日課完了」を", "「日課完了」を3日達成する", {"「日課完了」を", "3日達成する"}},
        {"タッセルからの", "タッセルからのおたより", {"タッセルからの", "おたより"}},
        // "で" that begins a verb is no particle.
        {"レベルアップで", "レベルアップできる、", {"レベルアップ", "できる、"}},
    };
    ExpectCases(cases);

    SetWidthOf("コウモリ");
    Label& shrinking = *Spawn(fmt::format(R"(<Object size="{} 200"><Label fontSize="20" minSize="10"/></Object>)",
                                          m_Label.GetObject().Size().x))
                            .Get<Label>();
    shrinking.SetText("コウモリには");
    ExpectLines(shrinking, "", {"コウモリには"});
    EXPECT_LT(shrinking.FittedFontSize(), 20);
}

// A label that may not shrink cuts a word that is longer than its line, but never before a closing mark or inside a run
// of katakana while another place will do.
TEST_F(LabelTest, AWordCutInTwoKeepsItsMarksAndKatakana) {
    const struct {
        const char* widthOf;
        const char* text;
        Texts lines;
    } cases[] = {
        {"新たな英雄", "新たな英雄：マリー", {"新たな英", "雄：マリー"}},
        {"あいう", "あいう」ゴ", {"あい", "う」ゴ"}},
        {"あいう", "あいマリー", {"あい", "マリー"}},
        // With no other place, the run is cut all the same.
        {"マリー", "マリーゴールド", {"マリー", "ゴール", "ド"}},
    };
    for (const auto& [widthOf, text, lines] : cases) {
        SetWidthOf(widthOf);
        const float width = m_Label.GetObject().Size().x;
        Label& label =
            *Spawn(fmt::format(R"(<Object size="{} 200"><Label fontSize="20" minSize="20" isName="true"/></Object>)",
                               width))
                 .Get<Label>();
        label.SetText(text);
        ExpectLines(label, text, lines);
    }
}

TEST_F(LabelTest, CutsPagesAtLines) {
    SetWidthOf("one two");
    EXPECT_EQ(m_Label.Paginate("one two one ", 50), Texts{"one two one "});
    EXPECT_EQ(m_Label.Paginate("one two one two one", 50), (Texts{"one two one two", " one"}));
    EXPECT_EQ(m_Label.Paginate("one\ntwo", 1), (Texts{"one", "\ntwo"}));
    EXPECT_EQ(m_Label.Paginate("\ntwo", 1), Texts{"\ntwo"});
    EXPECT_EQ(m_Label.Paginate("one <color=#ff0000>two one</color> é", 25),
              (Texts{"one <color=#ff0000>two</color>", "<color=#ff0000> one</color> é"}));
}

TEST_F(LabelTest, TheFontsHoldEveryCharacterOfTheTranslations) {
    for (const std::string& resource : Resources::List("Database/lang")) {
        m_Label.SetText(ReplaceAll(*Resources::Read(resource), "<sprite", ""));
        EXPECT_EQ(m_Label.MissingCharacters(), U"") << resource;
    }
    m_Label.SetText("aก");
    EXPECT_EQ(m_Label.MissingCharacters(), U"ก");
}

TEST_F(LabelTest, HanCharactersOfOneTextShareAFace) {
    const auto faceOfLast = [](std::string_view text) { return TextLayout(text, {}).Pieces().back().glyph->font; };
    EXPECT_EQ(faceOfLast("中文"), &Font::Main(false));
    EXPECT_EQ(faceOfLast("简体中文"), &Font::Han(false));
    SetTextLanguage(TextLanguage::SimplifiedChinese);
    const Font* simplified = faceOfLast("中文");
    EXPECT_NE(simplified, &Font::Main(false));
    SetTextLanguage(TextLanguage::TraditionalChinese);
    EXPECT_NE(faceOfLast("中文"), simplified);
}

}  // namespace
}  // namespace loam
