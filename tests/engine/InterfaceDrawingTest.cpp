/*
 * Draws interface trees into a picture and reads its pixels back to check images, labels, the
 * glyph texture, covers and a whole popup. Add hangs a tree under a blue canvas, Render draws it,
 * and At and Count read the result, so blue stands for a place where nothing was painted. A change
 * to the scene shows in the pixels only after another Render. Two tests hide that canvas and look
 * at the world through a camera instead.
 */
#include <fmt/core.h>

#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/text/Fonts.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

class InterfaceDrawingTest : public RenderTest {
protected:
    Object& Add(std::string_view xml) { return Spawn(xml, &m_Canvas); }
    // Counts from the middle of the picture with y upwards, as the canvas does, so (0, 0) is pixel
    // (360, 640).
    Color At(float x, float y) const { return Pixel(Vec2(360 + x, 640 + y)); }
    // The pixels of that colour in the object's rectangle.
    int Count(const Object& object, std::string_view color) const {
        const auto matcher = IsColor(color, 12);
        const Rect rect = object.WorldRect();
        int count = 0;
        for (float y = rect.min.y; y < rect.Max().y; ++y)
            for (float x = rect.min.x; x < rect.Max().x; ++x) count += matcher.Matches(At(x, y));
        return count;
    }

    Object& m_Canvas = Spawn(R"(<Object><Canvas/><Image color="#0000ff"/></Object>)");
};

TEST_F(InterfaceDrawingTest, ImagesAreFilledFadedAndClipped) {
    // 0.375 of a turn is 135 degrees, clockwise from the top. Seen from the middle (-200, 400),
    // the spot (-110, 320) lies at about 132 degrees and is red, while (-120, 310) lies at about
    // 138 and stays blue.
    Add(R"(<Object pos="-200 400" size="200 200"><Image color="#ff0000" fill="Clockwise" fillAmount="0.375"/></Object>)");
    // The object reaches from y 300 to 500, so a quarter filled from the top ends at 450: 455 is
    // red and 445 blue.
    Add(R"(<Object pos="200 400" size="200 200"><Image color="#ff0000" fill="Downward" fillAmount="0.25"/></Object>)");
    Add(R"(<Object size="100 100"><ClipArea/><AlphaGroup alpha="0.5"/>
             <Object size="300 300"><Image color="#ff0000"/></Object></Object>)");
    // Half of 400 reaches from x -200 to 0. The spot (-1, -189) lies inside that half and is still
    // blue, because the filled end keeps a rounded corner.
    Add(R"(<Object pos="0 -200" size="400 24"><Image sprite="ui/gauge_fill" fillAmount="0.5"/></Object>)");
    Add(R"(<Object pos="0 -240" size="400 24"><Image sprite="ui/gauge_fill" fillAmount="0.03"/></Object>)");
    Add(R"(<Object pos="-200 -400" size="300 100"><Image sprite="ui/circle" mode="Fit"/></Object>)");
    Add(R"(<Object pos="200 -400" size="250 100"><Image sprite="ui/ico_coin" mode="Tile"/></Object>)");
    Add(R"(<Object pos="-200 -60" scale="120"><Object use="Rigs/guard_1101"/></Object>)");
    Step();
    Render();
    const struct {
        float x, y;
        const char* color;
    } spots[] = {{-105, 495, "#ff0000"}, {-110, 320, "#ff0000"}, {-120, 310, "#0000ff"},  {-210, 490, "#0000ff"},
                 {200, 455, "#ff0000"},  {200, 445, "#0000ff"},  {45, 45, "#800080"},     {55, 45, "#0000ff"},
                 {-1, -189, "#0000ff"},  {10, -200, "#0000ff"},  {-200, -400, "#ffffff"}, {-260, -400, "#0000ff"}};
    for (const auto& [x, y, color] : spots) EXPECT_THAT(At(x, y), IsColor(color)) << x << ' ' << y;
    for (const Vec2& painted : {Vec2(-20, -200), Vec2(-200, 0), Vec2(103, -422), Vec2(159, -422)})
        EXPECT_THAT(At(painted.x, painted.y), testing::Not(IsColor("#0000ff", 30))) << painted.x;
}

TEST_F(InterfaceDrawingTest, ALabelHasInkColoursSpritesAndAReveal) {
    Object& object = Add(R"(<Object size="600 200"><Label fontSize="120" bold="true" outline="12"/></Object>)");
    Label& label = *object.Get<Label>();
    label.SetText(R"(H<color=#ff0000>H</color><sprite name="emoji_ico_gold">)");
    Render();
    const int white = Count(object, "#ffffff"), background = Count(object, "#0000ff");
    EXPECT_GT(Count(object, "#ff0000"), 3000);
    EXPECT_GT(Count(object, "#33222b"), 6000);

    label.SetVisibleCharacters(2);
    Render("two");
    EXPECT_GT(Count(object, "#0000ff"), background + 5000);
    label.SetVisibleCharacters(1);
    Render("one");
    EXPECT_EQ(Count(object, "#ff0000"), 0);
    EXPECT_NEAR(Count(object, "#ffffff"), white, 400);
    // Hidden characters keep their room: the first letter stays beside the middle instead of
    // moving into it.
    EXPECT_THAT(At(0, 0), IsColor("#0000ff"));
}

// Half faded, a label's outline is a quarter as strong as it would be opaque, unless its ink is to stay as strong as
// the letters.
TEST_F(InterfaceDrawingTest, AFadingLabelsInkFadesSoonerUnlessItIsSteady) {
    constexpr std::string_view label = R"(<Label fontSize="120" bold="true" outline="12" color="#ffffff80" text="HH")";
    Object& soon = Add(fmt::format(R"(<Object pos="0 200" size="600 200">{}/></Object>)", label));
    Object& steady = Add(fmt::format(R"(<Object pos="0 -200" size="600 200">{} isInkSteady="true"/></Object>)", label));
    Render();
    // The ink #33222b at 0.5 * 0.5 over blue gives red 51 * 0.25 = 13 and blue 255 - 212 * 0.25 =
    // 202, hence #0d08ca. Steady ink at 0.5 gives #1a1195.
    EXPECT_GT(Count(soon, "#0d08ca"), 2000);
    EXPECT_EQ(Count(soon, "#1a1195"), 0);
    EXPECT_GT(Count(steady, "#1a1195"), 2000);
}

TEST_F(InterfaceDrawingTest, NoPictureLacksAGlyphWhenTheirTextureRunsFull) {
    SetTextLanguage(TextLanguage::TraditionalChinese);
    const std::string many = ReplaceAll(*Resources::Read("Database/lang/game_text_zh-tw"), "\n", "");
    // The crowd is drawn first, so it takes the room that the word needs.
    Label& crowd =
        *Add(R"(<Object size="700 300" pos="0 400"><Label fontSize="4" minSize="0"/></Object>)").Get<Label>();
    Object& word = Add(R"(<Object size="600 200" pos="0 -400"><Label fontSize="120" text="QJKZ"/></Object>)");
    // A reference, so its size is read afresh after the texture has grown, while side keeps the
    // old one.
    const Texture& texture = GlyphAtlas::Current().GetTexture();
    const int side = texture.size.x;
    // Compares the word drawn beside the crowd with the word drawn alone; a glyph that found no
    // room would lower the first count.
    const auto expectWhole = [&](const char* name) {
        Render(name);
        const int white = Count(word, "#ffffff");
        EXPECT_GT(white, 3000) << name;
        crowd.SetText("");
        Step();
        Render(name);
        EXPECT_NEAR(Count(word, "#ffffff"), white, 10) << name;
    };

    // Fills the texture with glyphs that no label shows, so room can be won back without growing.
    // The loop's init statement keeps the layout alive while its pieces are read.
    for (const bool isBold : {false, true})
        for (const TextLayout layout(many, {.isBold = isBold}); const auto& piece : layout.Pieces())
            if (piece.glyph) GlyphAtlas::Current().Prepare(*piece.glyph);
    expectWhole("emptied");
    EXPECT_EQ(texture.size.x, side);

    // Now the crowd needs these glyphs in the same picture, the second half in bold, so emptying
    // the texture is not enough and it has to grow.
    crowd.SetText(many + "<b>" + many);
    expectWhole("grown");
    EXPECT_GT(texture.size.x, side);
}

// What a cover hides is not painted while it is shown, and shows again as soon as the cover goes.
TEST_F(InterfaceDrawingTest, WhatACoverHidesIsNotPainted) {
    m_Canvas.SetActive(false);
    Spawn(
        R"(<Object pos="0 0 -10"><Camera isOrthographic="true" orthographicSize="5" background="#ff0000"/></Object>)");
    Spawn(R"(<Object><Label fontSize="1" text="128"/></Object>)");
    Object& canvas = Spawn(R"(<Object><Canvas/><Object anchor="stretch"><Image color="#00ff00"/></Object></Object>)");
    Object& cover = *canvas.Children().front();
    Render();
    const int all = DrawCalls();
    EXPECT_THAT(At(0, 300), IsColor("#00ff00"));

    canvas.Get<Canvas>()->SetCover(cover.Get<Image>());
    Render("covered");
    EXPECT_THAT(At(0, 300), IsColor("#00ff00"));
    EXPECT_EQ(DrawCalls(), 1);
    EXPECT_GT(all, 1);

    cover.SetActive(false);
    Render("uncovered");
    EXPECT_THAT(At(0, 300), IsColor("#ff0000"));
    // The canvas still has its cover set, but an inactive cover hides nothing. What remains is the
    // first picture without the cover's own draw call.
    EXPECT_EQ(DrawCalls(), all - 1);
}

TEST_F(InterfaceDrawingTest, ALabelLooksTheSameInTheWorld) {
    Object& area = Add(R"(<Object size="400 200"><Label fontSize="128" outline="12" text="128"/></Object>)");
    Render();
    const int white = Count(area, "#ffffff"), ink = Count(area, "#33222b");
    m_Canvas.SetActive(false);
    Spawn(
        R"(<Object pos="0 0 -10"><Camera isOrthographic="true" orthographicSize="5" background="#0000ff"/></Object>)");
    // The camera shows 10 units over 1280 pixels, 128 to the unit, so size 1 matches fontSize 128,
    // and 12 / 128 gives the outline of 0.09375.
    Spawn(R"(<Object><Label fontSize="1" outline="0.09375" text="128"/></Object>)");
    Render("world");
    // The hidden canvas still lends the rectangle of area, which marks the same pixels in the
    // middle of the picture.
    EXPECT_NEAR(Count(area, "#ffffff"), white, 50);
    EXPECT_NEAR(Count(area, "#33222b"), ink, 50);
}

TEST_F(InterfaceDrawingTest, APopupWithAListInEveryLanguage) {
    Object& popup = Add(R"(<Object size="660 1160"><Image sprite="ui/panel"/>
      <Object anchor="top" pos="0 40" size="460 100"><Image sprite="ui/ribbon"/>
        <Object name="caption" inset="64 0 64 20"><Label fontSize="40" bold="true" outline="5" shadow="0 -2"/></Object></Object>
      <Object name="help" anchor="stretch-top" pos="0 -70" size="-80 480">
        <Label align="TopLeft" color="#5d3d2e" fontSize="24" minSize="0" ellipsis="true"/></Object>
      <Object name="list" inset="36 570 36 40"><Image sprite="ui/inset_deep"/><ClipArea/><ScrollView/>
        <Object name="content" anchor="stretch-top"><ColumnLayout padding="8 8 8 8" spacing="8" stretch="true"/>
          <FitContent height="true"/></Object></Object></Object>)");
    Object& row = Add(R"(<Object size="0 110"><Image sprite="ui/card"/><RowLayout padding="16 10 16 14" spacing="12"/>
      <Object size="64 64"><Image sprite="ui/ico_gem"/></Object>
      <Object name="name"><Label align="Left" color="#33222b" fontSize="26"/><LayoutItem flexible="1 1"/></Object>
      <Object size="170 80"><Image sprite="ui/button_green"/>
        <Object inset="12 0 12 8"><Label text="18,450" fontSize="32" bold="true" outline="4"/></Object></Object></Object>)");
    ScrollView& list = *popup.GetInChildren<ScrollView>();
    for (int i = 0; i < 200; ++i) row.Clone(&list.Content());
    // Only the clones belong in the list; the pattern itself hangs on the canvas and would be
    // drawn over the popup.
    row.Destroy();

    const struct {
        const char *code, *name, *entry;
        TextLanguage language;
    } languages[] = {
        {"en", "English", "Fighters deal <b>20%</b> more damage. ★", TextLanguage::Default},
        {"es", "Español", "¡Más daño para el héroe!", TextLanguage::Default},
        {"ja", "日本語", "<ruby=にほんご>日本語</ruby>と简体中文", TextLanguage::Default},
        {"zh-cn", "简体中文", "简体中文，<b>简体中文</b>。", TextLanguage::SimplifiedChinese},
        {"zh-tw", "繁體中文", "繁體中文，<b>繁體中文</b>。", TextLanguage::TraditionalChinese},
    };
    for (const auto& [code, name, entry, language] : languages) {
        SCOPED_TRACE(code);
        SetTextLanguage(language);
        popup.Find("caption")->Get<Label>()->SetText(name);
        popup.Find("help")->Get<Label>()->SetText(*Resources::Read(fmt::format("Help/help01_{}", code)));
        for (const auto& each : list.Content().Children()) each->Find("name")->Get<Label>()->SetText(entry);
        // The content is 8 + 200 * 110 + 199 * 8 + 8 = 23,608 high. Row 100 starts at 11,808, just
        // past the middle at 11,804, so half way down it is in view for the count below.
        list.SetNormalizedPosition({0, 0.5f});
        Step();
        Render(code);
        EXPECT_GT(Count(*popup.Find("caption"), "#ffffff"), 800);
        EXPECT_GT(Count(*popup.Find("help"), "#5d3d2e"), 4000);
        EXPECT_GT(Count(*list.Content().Children()[100]->Find("name"), "#33222b"), 500);
        // The popup ends at y -580, and the list is far longer than that; rows that were not
        // clipped would show here.
        EXPECT_THAT(At(0, -610), IsColor("#0000ff"));
        EXPECT_LE(DrawCalls(), 12);
    }
}

}  // namespace
}  // namespace loam
