/*
 * Draws small scenes and reads single pixels back to check how sprites are oriented, sliced,
 * blended, sorted, masked, coloured and batched, and when their textures are kept or read anew. A
 * test adds objects, changes them, calls Render and compares points with At, which reads the last
 * picture, so a change has to be rendered before it can be seen. Points are chosen so that a
 * likely mistake would give another colour there. Some tests first draw frames without a change,
 * because what a renderer keeps from them must not outlive the next change. DrawCalls shows
 * whether drawables still share a batch.
 */
#include <fmt/core.h>

#include "RenderScene.h"
#include "engine/render/PackedPicture.h"
#include "engine/render/Sorting.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"

namespace loam {
namespace {

using SpriteDrawing = RenderScene;

TEST_F(SpriteDrawing, ShowsThePictureUprightAndFlipsIt) {
    auto& renderer = *Add(R"(<Object scale="4"><SpriteRenderer color="#ff8000"/></Object>)").Get<SpriteRenderer>();
    renderer.SetSprite(&m_Corner);
    // At scale 4 the picture spans -2 to 2, and its solid 2 x 2 of 8 x 8 pixels cover one unit in
    // a corner, from 1 to 2 away from the centre on both axes. 1.6 lies inside that, and each flip
    // has to carry it to the named corner.
    for (const Vec2& side : {Vec2(-1, 1), Vec2(1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
        renderer.SetFlipX(side.x > 0);
        renderer.SetFlipY(side.y < 0);
        Render();
        EXPECT_THAT(At(1.6f * side.x, 1.6f * side.y), IsColor("#ff8000"));
        EXPECT_THAT(At(-1.6f * side.x, 1.6f * side.y), IsColor("#000000"));
        EXPECT_THAT(At(1.6f * side.x, -1.6f * side.y), IsColor("#000000"));
    }
}

TEST_F(SpriteDrawing, SlicingKeepsTheBordersSize) {
    // 3 pixels at 8 to the unit make a border of 0.375, which holds the 2 solid pixels, 0.25 wide,
    // whole.
    m_Corner.border = {3, 3, 3, 3};
    Add(R"(<Object><SpriteRenderer size="6 4"/></Object>)").Get<SpriteRenderer>()->SetSprite(&m_Corner);
    Render();
    EXPECT_THAT(At(-2.9f, 1.9f), IsColor("#ffffff"));
    // The solid part ends at -3 + 0.25 = -2.75. Stretched without slicing it would be 6 x 2 / 8 =
    // 1.5 wide and cover this point.
    EXPECT_THAT(At(-2.6f, 1.9f), IsColor("#000000"));
    EXPECT_THAT(At(-2.9f, 1.6f), IsColor("#000000"));
}

TEST_F(SpriteDrawing, AStretchedSpriteThatStaysTheSameForFramesStillFollowsItsChanges) {
    m_Corner.border = {3, 3, 3, 3};
    auto& renderer = *Add(R"(<Object><SpriteRenderer size="6 4"/></Object>)").Get<SpriteRenderer>();
    renderer.SetSprite(&m_Corner);
    // Lets the renderer keep its sliced shape, so that the new size below has to replace something
    // kept.
    RenderUnchanged();
    EXPECT_THAT(At(-2.9f, 1.9f), IsColor("#ffffff"));

    renderer.SetSize({4, 2});
    Render("smaller");
    EXPECT_THAT(At(-2.9f, 1.9f), IsColor("#000000"));
    // The corner is now at -2, 1 and its solid part reaches to -1.75, 0.75. The same point then
    // serves for the change of colour and the move.
    EXPECT_THAT(At(-1.9f, 0.9f), IsColor("#ffffff"));
    ExpectColourAndMoveToShow(renderer, {-1.9f, 0.9f}, {1, 0, 0});
}

TEST_F(SpriteDrawing, BlendsByTheMaterial) {
    Add(R"(<Object><SpriteRenderer color="#800080" size="7 1"/>
        <Object pos="-2 0"><SpriteRenderer color="#00ff0080"/></Object>
        <Object pos="0 0"><SpriteRenderer color="#00ff0080" material="Additive"/></Object>
        <Object pos="2 0"><SpriteRenderer color="#00ff0080" material="Opaque"/></Object></Object>)");
    Render();
    // Green at an alpha of 0x80 leaves half of the purple: 0x80 becomes 0x40 in red and blue, and
    // green comes to 0x80.
    EXPECT_THAT(At(-2, 0), IsColor("#408040"));
    // Adding keeps the purple whole and puts 0x80 of green on top.
    EXPECT_THAT(At(0, 0), IsColor("#808080"));
    EXPECT_THAT(At(2, 0), IsColor("#408040")) << "a fading opaque picture must blend";
}

TEST_F(SpriteDrawing, APlainMiddleHidesWhatIsBelowOnlyWhereItIsSolid) {
    // At 100 pixels to the unit the border is 0.01 wide, so the plain middle fills nearly the
    // whole panel. The texture is see-through at its centre, so blue there can only come from the
    // plain middle.
    Sprite panel = PlainMiddled(100);
    Object& stage = Add(R"(<Object><SpriteRenderer color="#ff0000" size="8 2"/>
        <Object name="solid" pos="-2 0"><SpriteRenderer size="3 3" order="1"/></Object>
        <Object name="faded" pos="2 0"><SpriteRenderer size="3 3" color="#ffffff80" order="1"/></Object></Object>)");
    for (const char* name : {"solid", "faded"}) stage.Find(name)->Get<SpriteRenderer>()->SetSprite(&panel);
    Render();
    EXPECT_THAT(At(-2, 0), IsColor("#0000ff"));
    // An alpha of 0x80 lets half of the red through, so the red below must still be drawn here.
    EXPECT_THAT(At(2, 0), IsColor("#800080"));
}

// A view along Z merges its batches across drawables, so that there a far smaller middle is painted plain; a view at
// an angle keeps it in the texture, where it costs no batch of its own. The middle's colour differs from the texture's
// here only to tell the two apart.
TEST_F(SpriteDrawing, ASmallPlainMiddleIsPaintedWithoutItsTextureOnlyInAViewAlongZ) {
    // At 20 pixels to the unit a panel of 3 x 3 units measures 60 x 60 of its own pixels, against
    // 300 x 300 in the test above.
    Sprite panel = PlainMiddled(20);
    Object& stage = Add(R"(<Object><SpriteRenderer color="#ff0000" size="8 2"/>
        <Object name="panel" pos="-2 0"><SpriteRenderer size="3 3" order="1"/></Object></Object>)");
    stage.Find("panel")->Get<SpriteRenderer>()->SetSprite(&panel);
    Render("along");
    EXPECT_THAT(At(-2, 0), IsColor("#0000ff"));

    m_Camera->SetOrthographic(false);
    m_Camera->SetFieldOfView(60);
    Render("angled");
    // The texture's middle is see-through, so without the plain painting the blue is gone.
    EXPECT_THAT(At(-2, 0), Not(IsColor("#0000ff")));
}

TEST_F(SpriteDrawing, SortsByOrderThenDistanceAndGroupsAsOne) {
    // The camera stands at z = -10 and looks along z, so a larger z is farther off. On the left
    // the green is farther but has the higher order; in the middle the order is equal and the
    // nearer one wins, although it comes first in the tree.
    Add(R"(<Object>
        <Object pos="-2 0 5"><SpriteRenderer color="#00ff00" order="1"/></Object>
        <Object pos="-2 0 0"><SpriteRenderer color="#ff0000"/></Object>
        <Object pos="0 0 0"><SpriteRenderer color="#00ff00"/></Object>
        <Object pos="0 0 5"><SpriteRenderer color="#ff0000"/></Object>
        <Object pos="2 0.5 0"><SpriteRenderer color="#00ff00"/></Object>
        <Object pos="2 0 1"><SortingGroup/>
            <Object pos="0 0 -3"><SpriteRenderer color="#0000ff" order="9"/></Object>
            <Object><SortingGroup order="2"/><SpriteRenderer color="#ff0000" order="50"/></Object>
        </Object>
        <Object pos="0 -2 0"><SpriteRenderer color="#ff0000"/></Object>
        <Object pos="0 -2 1"><SortingGroup ahead="1.5"/><SpriteRenderer color="#00ff00"/></Object>
        <Object pos="0 2" layer="Puzzle"><SpriteRenderer/></Object>
        <Object pos="0 3" active="false"><SpriteRenderer/></Object>
        <Object pos="0 4"><SpriteRenderer enabled="false"/></Object></Object>)");
    Render();
    EXPECT_THAT(At(-2, 0), IsColor("#00ff00"));
    EXPECT_THAT(At(0, 0), IsColor("#00ff00"));
    // The group counts as standing at its own z of 1, behind the green at 0, although its blue
    // child is at 1 - 3 = -2 and has an order of 9.
    EXPECT_THAT(At(2, 0.25f), IsColor("#00ff00"));
    // Inside the group the inner group takes part with its own order of 2, so its sprite's 50 does
    // not lift it above the blue's 9.
    EXPECT_THAT(At(2, -0.25f), IsColor("#0000ff"));
    // Its depth counts as 1 - 1.5 = -0.5, which is nearer than the red at 0.
    EXPECT_THAT(At(0, -2), IsColor("#00ff00")) << "a group that sorts ahead of where it stands";
    // One on a layer that the camera does not show, one inactive and one switched off.
    for (const float y : {2, 3, 4}) EXPECT_THAT(At(0, y), IsColor("#000000")) << y;
}

TEST_F(SpriteDrawing, AGroupShowsEachChangeOfWhatIsBelowIt) {
    Object& figure = Add(R"(<Object><SortingGroup/>
        <Object name="low"><SpriteRenderer color="#ff0000"/></Object>
        <Object name="high"><SpriteRenderer color="#00ff00" order="1"/></Object>
        <Object name="hidden" active="false"><SpriteRenderer color="#0000ff" order="2"/></Object></Object>)");
    // Far enough to the side that a part moved here with its local position kept no longer covers
    // the tested point.
    Object& elsewhere = Add(R"(<Object pos="3 0"/>)");
    const auto part = [&](const char* name) { return figure.Find(name); };
    Object* added = nullptr;
    // Each step builds on the last, and the picture is drawn between them.
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[] {}, "#00ff00"},
        {[&] { part("low")->Get<Renderer>()->SetOrder(5); }, "#ff0000"},
        {[&] { part("low")->Get<Renderer>()->SetEnabled(false); }, "#00ff00"},
        {[&] { part("hidden")->SetActive(true); }, "#0000ff"},
        {[&] { part("hidden")->SetParent(elsewhere, Keep::Local); }, "#00ff00"},
        {[&] { added = &Add(R"(<Object><SpriteRenderer color="#ffffff" order="3"/></Object>)", &figure); }, "#ffffff"},
        {[&] { added->Destroy(); }, "#00ff00"},
        {[&] {
             added = &Add(R"(<Object><SortingGroup order="4"/><SpriteRenderer color="#ffff00"/></Object>)", &figure);
         },
         "#ffff00"},
        {[&] { added->Get<SortingGroup>()->SetOrder(0); }, "#00ff00"},
        {[&] {
             // A second renderer on the same object: both belong to the inner group and are raised
             // by its one order, and the later one lies on top.
             added->Add<SpriteRenderer>().SetSprite(&m_Square);
             added->Get<SortingGroup>()->SetOrder(9);
         },
         "#ffffff"},
        {[&] { part("high")->SetParent(*added, Keep::Local); }, "#00ff00"},
        {[&] { part("low")->Get<Renderer>()->SetEnabled(true); }, "#00ff00"},
        {[&] { added->Get<SortingGroup>()->SetEnabled(false); }, "#ff0000"},
    };
    // In the last three steps high first beats its new neighbours by 1 to 0 inside the inner
    // group. Then low returns with 5 but stays under that group's 9. With the inner group off, its
    // sprites sort in the outer one by their own orders, and low's 5 beats high's 1.
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].first();
        Render();
        EXPECT_THAT(At(0, 0), IsColor(steps[i].second)) << "step " << i;
    }
}

TEST_F(SpriteDrawing, TheSceneShowsEachChangeWithinATreeThatStayedTheSame) {
    Object& still = Add(R"(<Object><Object name="tree">
        <Object name="a"><Object name="low"><SpriteRenderer color="#ff0000"/></Object></Object>
        <Object name="b"><Object name="high"><SpriteRenderer color="#00ff00" order="1"/></Object></Object>
        <Object name="c" active="false"><Object name="top"><SpriteRenderer color="#0000ff" order="2"/></Object></Object>
        </Object></Object>)");
    // Stands apart from the tested point and serves only to change the scene while the tree beside
    // it stays the same.
    Object& busy = Add(R"(<Object pos="3 0"><SpriteRenderer/></Object>)");
    const auto part = [&](const char* name) { return still.Find(name); };
    const auto low = [&] { return part("low")->Get<Renderer>(); };
    // Each step builds on the last. Frames in which only a neighbour changes come before it, so that it finds the tree
    // as the gathering before left it.
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[] {}, "#00ff00"},
        {[&] { low()->SetOrder(5); }, "#ff0000"},
        {[&] { low()->SetEnabled(false); }, "#00ff00"},
        {[&] { part("c")->SetActive(true); }, "#0000ff"},
        {[&] { part("top")->SetLayer(Layer::Parse("Puzzle")); }, "#00ff00"},
        {[&] { low()->SetEnabled(true); }, "#ff0000"},
        {[&] { low()->SetOrder(1); }, "#00ff00"},
        {[&] { part("b")->SendToBack(); }, "#ff0000"},
        {[&] { part("a")->Destroy(); }, "#00ff00"},
        {[&] { Add(R"(<Object><SpriteRenderer color="#ffff00" order="3"/></Object>)", part("tree")); }, "#ffff00"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        for (int frame = 0; frame < 2; ++frame) {
            // Switched twice for each step, so it ends as it began, and both frames see a change
            // in the scene.
            busy.SetActive(!busy.IsActive());
            Render();
        }
        steps[i].first();
        Render();
        // At step 6 both orders are 1 and the distance is the same, so the later in the tree,
        // high, is on top. Step 7 moves b before a, which turns that round without touching a
        // renderer.
        EXPECT_THAT(At(0, 0), IsColor(steps[i].second)) << "step " << i;
    }
}

TEST_F(SpriteDrawing, ARendererFarDownAnObjectsComponentsIsFound) {
    const auto masks = [](int count) {
        std::string xml;
        for (int i = 0; i < count; ++i) xml += "<SpriteMask/>";
        return xml;
    };
    const std::string green = R"(<SpriteRenderer color="#00ff00"/>)";
    // The renderer is the 71st component on the left and the 64th on the right, with five more
    // behind it: one beyond the first 64 and one at their very edge. None of the masks cut it, as
    // it names none.
    Add("<Object><Object pos=\"-2 0\">" + masks(70) + green + "</Object><Object pos=\"2 0\">" + masks(63) + green +
        masks(5) + "</Object></Object>");
    Render();
    EXPECT_THAT(At(-2, 0), IsColor("#00ff00"));
    EXPECT_THAT(At(2, 0), IsColor("#00ff00"));
}

TEST_F(SpriteDrawing, AMaskCutsItsSpriteWhileItIsOnWithoutBreakingTheBatch) {
    Object& unit = Add(R"(<Object>
        <Object name="cell" scale="2"><SpriteMask size="1 0.5"/></Object>
        <Object angle="30" scale="5"><SpriteRenderer mask="cell"/></Object>
        <Object pos="0 5"><SpriteRenderer/></Object></Object>)");
    Render();
    // The cell's scale of 2 makes the mask 2 x 1 units, so it ends at 1 and 0.5. It stays upright
    // while the sprite, wide enough to cover all these points, is turned by 30 degrees.
    EXPECT_THAT(At(0.95f, 0.45f), IsColor("#ffffff"));
    EXPECT_THAT(At(-0.95f, -0.45f), IsColor("#ffffff"));
    EXPECT_THAT(At(1.05f, 0), IsColor("#000000"));
    EXPECT_THAT(At(0, -0.55f), IsColor("#000000"));
    EXPECT_THAT(At(0, 5), IsColor("#ffffff"));
    // The masked sprite and the uncut one at the top go out in one draw.
    EXPECT_EQ(DrawCalls(), 1);

    unit.GetInChildren<SpriteMask>()->SetEnabled(false);
    Render("off");
    // A mask that is switched off cuts nothing; it does not hide the sprite that names it.
    EXPECT_THAT(At(1.05f, 0), IsColor("#ffffff"));
}

TEST_F(SpriteDrawing, PerObjectValuesShareABatchAndWhatIsUnseenCostsNothing) {
    // Returns the material of that one renderer, so that the values set on it concern no other
    // figure.
    const auto add = [&](float x) -> Material& {
        Object& figure = Add(R"(<Object><SpriteRenderer material="Chara" color="#0000ff"/></Object>)");
        figure.SetPosition({x, 0, 0});
        return figure.Get<Renderer>()->GetMaterial();
    };
    add(-2).SetFloat("_AlphaBlend", 0.5f);
    // The view is 7.2 units wide, so this one lies outside it. With the fully see-through one
    // below, it stands between the figures in another material, and would split their batch if it
    // were drawn.
    Add(R"(<Object pos="9 0"><SpriteRenderer material="Additive"/></Object>)");
    add(0);
    Add(R"(<Object><SpriteRenderer material="Additive" color="#ffffff00"/></Object>)");
    Material& blinking = add(2);
    blinking.SetColor("_Overlay", {0.8f, 0.2f, 0.3f});
    blinking.SetFloat("_Blend", 1);
    Render();
    EXPECT_THAT(At(-2, 0), IsColor("#000080"));
    EXPECT_THAT(At(0, 0), IsColor("#0000ff"));
    // A full blink of a deep colour covers the blue nearly whole; a white one by half.
    EXPECT_THAT(At(2, 0), IsColor("#b82e5f"));
    EXPECT_EQ(DrawCalls(), 1);
    // The material gives back the colour as it was set, not as the blink weakened it in the
    // picture.
    EXPECT_EQ(blinking.GetColor("_Overlay"), (Color{0.8f, 0.2f, 0.3f}));

    blinking.SetColor("_Overlay", {1, 1, 1});
    Render("pale");
    EXPECT_THAT(At(2, 0), IsColor("#8080ff"));
}

// A figure of four pixels, with its mask: cloth, shaded cloth, ink and skin.
struct FourPixelFigure {
    // Cloth is marked by red in the mask, ink by green, and skin by neither. The shaded cloth has
    // exactly half the values of the plain cloth, which makes the expected recoloured values easy
    // to tell.
    FourPixelFigure() {
        const Picture colors{{4, 1}, {222, 40, 40, 255, 111, 20, 20, 255, 51, 34, 43, 255, 255, 204, 153, 255}};
        const Picture mask{{4, 1}, {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255}};
        Resources::Overlay("figure", PackedPicture::Pack(colors));
        Resources::Overlay("mask", PackedPicture::Pack(mask));
    }
    // The sprite holds the address of the texture beside it, so a copy would point into the
    // original.
    FourPixelFigure(const FourPixelFigure&) = delete;
    FourPixelFigure& operator=(const FourPixelFigure&) = delete;

    const Texture texture{.resource = "figure", .maskResource = "mask"};
    // One pixel to the unit makes the figure 4 units wide, with its pixels' centres at -1.5, -0.5,
    // 0.5 and 1.5.
    const Sprite sprite{.texture = &texture, .uv = {{0, 0}, {1, 1}}, .size = {4, 1}, .pixelsPerUnit = 1};
};

TEST_F(SpriteDrawing, TheMaskRecoloursClothWithItsShadingAndInk) {
    const FourPixelFigure figure;
    const Sprite& sprite = figure.sprite;
    auto& renderer = *Add(R"(<Object><SpriteRenderer material="Unit"/></Object>)").Get<SpriteRenderer>();
    renderer.SetSprite(&sprite);
    const auto expect = [&](std::initializer_list<const char*> expected) {
        Render();
        float x = -1.5f;
        for (const char* color : expected) EXPECT_THAT(At(x++, 0), IsColor(color));
    };
    expect({"#de2828", "#6f1414", "#33222b", "#ffcc99"});

    renderer.GetMaterial().SetColor("_ChangeColor", {0, 0.5f, 1});
    renderer.GetMaterial().SetColor("_OutlineColor", {0, 1, 0, 0.4f});
    // Shaded cloth gets half of the new colour, as it had half of the old. Ink takes the new
    // colour times its fourth value, 0.4 x 255 = 102 or 0x66, with nothing left of its own.
    expect({"#0080ff", "#004080", "#006600", "#ffcc99"});

    renderer.GetMaterial().SetColor("_OLOverlay", {1, 1, 0});
    renderer.GetMaterial().SetFloat("_OLBlend", 1);
    // The ink's own overlay at full strength replaces the outline colour, and leaves cloth and
    // skin alone.
    expect({"#0080ff", "#004080", "#ffff00", "#ffcc99"});

    // Ink of another colour alone still reads the mask.
    renderer.GetMaterial().SetColor("_ChangeColor", {1, 1, 1, 0});
    // A change colour with an alpha of 0 gives the cloth its own colours back.
    expect({"#de2828", "#6f1414", "#ffff00", "#ffcc99"});
}

// A blink covers the figure's colours, shaded ones too, and leaves its ink as dark as it is, so that a figure struck
// flashes and never looks as if it were fading out; a deep colour covers nearly whole, a pale one by half.
TEST_F(SpriteDrawing, AHitBlinkCoversTheColoursAndKeepsTheInk) {
    const FourPixelFigure figure;
    auto& renderer = *Add(R"(<Object><SpriteRenderer material="Unit"/></Object>)").Get<SpriteRenderer>();
    renderer.SetSprite(&figure.sprite);
    Material& material = renderer.GetMaterial();
    material.SetFloat("_Blend", 1);
    // White covers by half: the cloth's green of 40 becomes (40 + 255) / 2, about 0x94. The deep
    // colour covers by about nine tenths: its red is 0.9 x 204 + 0.1 x 222, about 0xce. The third
    // pixel, the ink, is the same in both rows.
    const struct {
        Color overlay;
        std::array<const char*, 4> expected;
    } cases[] = {{{1, 1, 1}, {"#ef9494", "#b78a8a", "#33222b", "#ffe6cc"}},
                 {{0.8f, 0.2f, 0.3f}, {"#ce3249", "#c33047", "#33222b", "#d14254"}}};
    for (const auto& [overlay, expected] : cases) {
        material.SetColor("_Overlay", overlay);
        Render();
        float x = -1.5f;
        for (const char* color : expected) EXPECT_THAT(At(x++, 0), IsColor(color, 4));
    }
}

// A figure whose cloth and ink keep their colours is painted without its mask, and looks the same. One that comes
// between two of the other kind, as figures mingle in depth, is painted in their shader so that all three are one draw.
TEST_F(SpriteDrawing, AFigureThatKeepsItsColoursSkipsItsMaskButNotItsNeighboursDrawCall) {
    const FourPixelFigure four;
    const Sprite& sprite = four.sprite;
    std::vector<Material*> figures;
    for (const float y : {0.f, 0.5f, 1.f}) {
        Object& figure = Add(R"(<Object><SpriteRenderer material="Unit"/></Object>)");
        // Each figure is one unit high and half a unit above the last, so they overlap, and the
        // higher ones are nearer. The plain one at index 1 is thus drawn between the other two.
        figure.SetPosition({0, y, 3 - y});
        figure.Get<SpriteRenderer>()->SetSprite(&sprite);
        figures.push_back(&figure.Get<Renderer>()->GetMaterial());
    }
    const auto shader = [](const Material& material) { return material.Definition()->shader->name; };
    EXPECT_EQ(shader(*figures[1]), "CharaPlain");
    Render();
    float x = -1.5f;
    // Here the first two figures overlap, and the middle one is on top.
    for (const char* color : {"#de2828", "#6f1414", "#33222b", "#ffcc99"}) EXPECT_THAT(At(x++, 0.25f), IsColor(color));

    // Recoloured cloth needs the mask, and so does ink of another colour; a change of what the mask does not touch
    // keeps the figure plain.
    figures[0]->SetColor("_ChangeColor", {0, 0.5f, 1});
    figures[2]->SetColor("_OutlineColor", {0, 1, 0, 0.4f});
    figures[1]->SetFloat("_AlphaBlend", 0.99f);
    EXPECT_EQ(shader(*figures[0]), "Chara");
    // The material still names the plain shader; taking the neighbours' shader is a matter of
    // drawing alone, as the single draw call below shows.
    EXPECT_EQ(shader(*figures[1]), "CharaPlain");
    EXPECT_EQ(shader(*figures[2]), "Chara");
    Render();
    EXPECT_EQ(DrawCalls(), 1);
    // A height that only the first figure covers; 1.2 in the next line is one that only the last
    // covers.
    EXPECT_THAT(At(-1.5f, -0.3f), IsColor("#0080ff"));
    EXPECT_THAT(At(0.5f, 1.2f), IsColor("#006600"));
    // An alpha of 0 means that the cloth keeps its colours, so the choice of shader goes back as
    // well.
    figures[0]->SetColor("_ChangeColor", {1, 1, 1, 0});
    EXPECT_EQ(shader(*figures[0]), "CharaPlain");
}

TEST_F(SpriteDrawing, APictureShownSmallComesFromTheCopyOfThatSize) {
    // The rectangle takes the lower two thirds of the page, 256 x 256 pixels of plain red. The
    // smaller copies lie in the third above it.
    const Sprite sprite{.texture = &MipmappedPage(), .uv = {{0, 1 / 3.f}, {1, 2 / 3.f}}, .size = {120, 120}};
    Object& object = Add("<Object><SpriteRenderer/></Object>");
    object.Get<SpriteRenderer>()->SetSprite(&sprite);
    // One unit is 100 pixels on the screen, so the 256 pixels are shown at 140, 120 and 60. The
    // first is more than half of 256, the second is below 128 and the third below 64, which call
    // for the full, half and quarter size.
    for (const auto& [scale, color] : {std::pair{1.4f, "#ff0000"}, {1.2f, "#00ff00"}, {0.6f, "#0000ff"}}) {
        object.SetLocalScale(Vec3(scale));
        Render();
        EXPECT_THAT(At(0, 0), IsColor(color)) << scale;
    }
}

TEST_F(SpriteDrawing, PagesThatGaveWayToOthersComeBack) {
    // Each claims more than half of the budget.
    Texture red{.resource = "red", .size = {3000, 3000}}, blue{.resource = "blue", .size = red.size};
    Resources::Overlay("red", PackedPicture::Pack({{1, 1}, {255, 0, 0, 255}}));
    Resources::Overlay("blue", PackedPicture::Pack({{1, 1}, {0, 0, 255, 255}}));
    // The renderer keeps the address of m_Corner, so that changing the texture in it is enough to
    // show another page.
    Add("<Object><SpriteRenderer/></Object>").Get<SpriteRenderer>()->SetSprite(&m_Corner);
    const auto expect = [&](const Texture& texture, const char* color) {
        m_Corner.texture = &texture;
        Render();
        EXPECT_THAT(At(0, 0), IsColor(color));
    };
    expect(red, "#ff0000");
    // With no room for both, drawing blue makes red give way.
    expect(blue, "#0000ff");
    // Only a page that is read anew can show this.
    Resources::Overlay("red", PackedPicture::Pack({{1, 1}, {0, 255, 0, 255}}));
    expect(red, "#00ff00");
}

TEST_F(SpriteDrawing, PagesThatAScreenDrewAloneGoWithItWellWithinTheBudget) {
    // Small pages, so that the budget gives no reason to drop them and only the unloading of
    // scenes can.
    Texture red{.resource = "red", .size = {8, 8}}, blue{.resource = "blue", .size = red.size};
    Resources::Overlay("red", PackedPicture::Pack({{1, 1}, {255, 0, 0, 255}}));
    Resources::Overlay("blue", PackedPicture::Pack({{1, 1}, {0, 0, 255, 255}}));
    Resources::Overlay("Scenes/Old", "<Object/>");
    Resources::Overlay("Scenes/Cover", "<Object/>");
    Add("<Object><SpriteRenderer/></Object>").Get<SpriteRenderer>()->SetSprite(&m_Corner);
    const auto expect = [&](const Texture& texture, const char* color) {
        m_Corner.texture = &texture;
        Render();
        EXPECT_THAT(At(0, 0), IsColor(color));
    };
    const auto unload = [&](const char* scene) {
        // A scene goes in the next frame, hence the step before anything is drawn again.
        Scenes::Unload(scene);
        Step();
    };
    Scenes::Load("Old");
    Scenes::Load("Cover");
    Step();

    // Both are drawn while the two scenes are loaded, so both count as in use when the first of
    // them goes.
    expect(red, "#ff0000");
    expect(blue, "#0000ff");
    // Only a page that is read anew can show these.
    Resources::Overlay("red", PackedPicture::Pack({{1, 1}, {0, 255, 0, 255}}));
    Resources::Overlay("blue", PackedPicture::Pack({{1, 1}, {255, 255, 0, 255}}));
    unload("Old");
    // The old colour shows that the page was kept, and this drawing also marks it as used since
    // Old went.
    expect(blue, "#0000ff");
    // Of the two, only blue was drawn since the scene before went.
    unload("Cover");
    expect(blue, "#0000ff");
    // Red was not drawn between the two unloadings, so it was dropped with Cover and is now read
    // with its new picture.
    expect(red, "#00ff00");
}

TEST_F(SpriteDrawing, TexturesAreUploadedAgainForANewRevisionOrANewRun) {
    Texture texture{.size = {1, 1}, .pixels = {255}};
    m_Corner.texture = &texture;
    // Brings a camera of its own, since the fixture's does not outlast the restart below. For the
    // same reason the pixel is read at the middle of the screen and not through At, which asks the
    // fixture's camera.
    const auto show = [&] {
        Add(R"(<Object pos="0 0 1"><Camera/><Object pos="0 0 1"><SpriteRenderer/></Object></Object>)")
            .GetInChildren<SpriteRenderer>()
            ->SetSprite(&m_Corner);
    };
    m_Camera->SetEnabled(false);
    show();
    EXPECT_THAT(Render().At({360, 640}), IsColor("#ffffff"));

    texture.pixels = {0x80};
    // The texture stays at the same address, so the raised revision is what tells the renderer of
    // its new pixels.
    ++texture.revision;
    EXPECT_THAT(Render().At({360, 640}), IsColor("#808080"));

    texture.pixels = {0x40};
    // The revision stays as it was this time: a new run has to upload the texture although nothing
    // marks it as changed. The display must be attached and the scene built again.
    Restart();
    AttachDisplay();
    show();
    EXPECT_THAT(Render().At({360, 640}), IsColor("#404040"));
}

TEST_F(SpriteDrawing, OnlyWorldMaterialsInPerspectiveAreBentAndLitByTheGlobalsThatTheCameraNames) {
    ShaderGlobals::Set("_Bend", 0.02f);
    ShaderGlobals::Set("_Light", {1, 0.5f, 0, 1});
    m_Camera->SetWorldGlobals("_Bend", "_Light");
    Add(R"(<Object><Object pos="-2 0"><SpriteRenderer material="World"/></Object>
        <Object pos="0 0"><SpriteRenderer material="Chara"/></Object>
        <Object pos="2 0"><SpriteRenderer material="Unit"/></Object></Object>)");
    Render("flat");
    // Without perspective the globals change neither place nor colour, for any of the three
    // materials.
    for (const float x : {-2, 0, 2}) EXPECT_THAT(At(x, 0), IsColor("#ffffff")) << x;

    m_Camera->SetOrthographic(false);
    Render("bent");
    // The bend has taken both off this point. They stand 10 in front of the camera, and 0.02 x 10
    // x 10 = 2 is how far down the next checks find them.
    for (const float x : {-2, 0}) EXPECT_THAT(At(x, 0), IsColor("#000000")) << x;
    EXPECT_THAT(At(-2, -2), IsColor("#ff8000"));
    // About 0.55 of the light is taken: blue falls to 1 - 0.55 = 0.45, or 0x73, and green to 1 -
    // 0.55 / 2, or 0xb9.
    EXPECT_THAT(At(0, -2), IsColor("#ffb973")) << "figures take only part of the light";
    EXPECT_THAT(At(2, 0), IsColor("#ffffff"));

    // The light's fourth value is its strength; at 0 the colours return, while the sprite is still
    // found at its bent place.
    ShaderGlobals::Set("_Light", {1, 0.5f, 0, 0});
    Render("unlit");
    EXPECT_THAT(At(-2, -2), IsColor("#ffffff"));

    // The light is set back first, so that white below can only come from the camera's missing
    // names.
    ShaderGlobals::Set("_Light", {1, 0.5f, 0, 1});
    m_Camera->SetWorldGlobals("", "");
    Render("unnamed");
    EXPECT_THAT(At(-2, 0), IsColor("#ffffff")) << "a camera that names no globals neither bends nor lights";
}

// In a battle a figure takes the back ranks' shade by the depth of its feet: leaning back, its upper parts lie deeper
// than its feet and keep their shade. Flat, as in a popup, or with the shade unset, it keeps its colours.
TEST_F(SpriteDrawing, AFigureFartherBackTakesTheShadeOfWhereItsFeetStand) {
    // So slight that it does not shift the figures off the tested points.
    ShaderGlobals::Set("_Bend", 0.0001f);
    // Feet 2 deep take 2 x 0.25 x 0.5 = 0.25 of the shade, which brings red and green to 1 - 0.25
    // x 0.5 = 0.875, or 0xdf. Feet 4 deep take twice as much and come to 0.75, or 0xbf. Blue is 1
    // in the shade and stays full.
    ShaderGlobals::Set("_FigureShade", {0.5f, 0.5f, 1, 0.5f});
    ShaderGlobals::Set("_FigureShadeDepth", {0, 0.25f, 0, 0});
    m_Camera->SetWorldGlobals("_Bend", "");
    // Squares standing on their lower edge, leaning back as figures do, with their feet 0, 2 and 4 deep.
    for (const float x : {-2, 0, 2})
        Add(fmt::format(R"(<Object pos="{} 0 {}" euler="35 0 0">
            <Object pos="0 0.5 0"><SpriteRenderer material="Chara"/></Object></Object>)",
                        x, x + 2));
    // Finds the point at a height along the leaning square: it rises by the cosine and goes deeper
    // by the sine, from feet that stand at a depth of x + 2.
    const auto at = [this](float x, float height) {
        const float lean = glm::radians(35.f);
        return At(x, height * std::cos(lean), x + 2 + height * std::sin(lean));
    };
    m_Camera->SetOrthographic(false);
    Render("shaded");
    // Near the head the square lies about 0.5 deeper than at its feet. Shaded by its own depth,
    // that point would come out darker than the tolerance allows.
    for (const float height : {0.1f, 0.9f}) {
        EXPECT_THAT(at(-2, height), IsColor("#ffffff")) << height;
        EXPECT_THAT(at(0, height), IsColor("#dfdfff", 4)) << height;
        EXPECT_THAT(at(2, height), IsColor("#bfbfff", 4)) << height;
    }

    m_Camera->SetOrthographic(true);
    Render("flat");
    EXPECT_THAT(At(2, 0.5f), IsColor("#ffffff"));

    m_Camera->SetOrthographic(false);
    ShaderGlobals::Set("_FigureShade", Vec4(0));
    Render("unset");
    EXPECT_THAT(at(2, 0.5f), IsColor("#ffffff"));
}

}  // namespace
}  // namespace loam
