#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include <fmt/core.h>

#include "RenderScene.h"
#include "engine/render/Frame.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlPainter.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace loam {
namespace {

using Cameras = RenderScene;

// Shows its source moved to the left.
class Shift : public Component, public ImageEffect {
public:
    static constexpr float Amount = 0.25f;

    const Material* PrepareEffect() override { return &m_Material; }
    Rect SourceRegion(const Rect& output) const override { return {output.min + Vec2(Amount, 0), output.size}; }
    Vec2 SourceResolution(const Rect& /*output*/) const override { return resolution; }

    Vec2 resolution{1};

private:
    void Created() override {
        Resources::Overlay("Shaders/Shift", R"(#include "Common"
            VARYING vec2 v_UV;
            #ifdef VERTEX
            uniform float _Amount;
            void main() {
                gl_Position = Project(a_Position);
                v_UV = SourceUV(a_UV + vec2(_Amount, 0.0));
            }
            #else
            void main() { o_Color = texture(u_Texture, v_UV); }
            #endif)");
        Resources::Overlay("Materials/Shift",
                           R"(<Material shader="Shift"><value name="_Amount" value="0"/></Material>)");
        m_Material = Material::Parse("Shift");
        m_Material.SetFloat("_Amount", Amount);
    }

    Material m_Material;
};

// Shift, but opaque, as the horizon's bend is: what it paints covers what lies below.
class SolidShift : public Component, public ImageEffect {
public:
    const Material* PrepareEffect() override { return &m_Material; }
    Rect SourceRegion(const Rect& output) const override { return {output.min + Vec2(Shift::Amount, 0), output.size}; }

private:
    void Created() override {
        Resources::Overlay("Materials/SolidShift",
                           R"(<Material shader="Shift" blend="Opaque"><value name="_Amount" value="0"/></Material>)");
        m_Material = Material::Parse("SolidShift");
        m_Material.SetFloat("_Amount", Shift::Amount);
    }
    Material m_Material;
};

// Shows at a point x of its output the point offset + scale * x of its source. Each copy is made in the same storage,
// as a pool of memory may hand it out, so that a new one has the address of the last one destroyed.
class Mapping : public Component, public ImageEffect {
public:
    static void* operator new(size_t size) {
        alignas(std::max_align_t) static std::array<std::byte, 1024> storage;
        static_assert(sizeof(Mapping) <= sizeof storage);
        EXPECT_FALSE(isUsed) << "one copy at a time";
        EXPECT_LE(size, storage.size());
        isUsed = true;
        return storage.data();
    }
    static void operator delete(void* /*copy*/) { isUsed = false; }

    void Set(float scale, float offset) {
        m_Scale = scale;
        m_Offset = offset;
    }
    const Material* PrepareEffect() override {
        m_Material.SetFloat("_Scale", m_Scale);
        m_Material.SetFloat("_Offset", m_Offset);
        return &m_Material;
    }
    Rect SourceRegion(const Rect& output) const override {
        const float a = m_Offset + m_Scale * output.min.x, b = m_Offset + m_Scale * output.Max().x;
        return {{std::min(a, b), output.min.y}, {std::abs(b - a), output.size.y}};
    }

private:
    void Created() override {
        Resources::Overlay("Shaders/Mapping", R"(#include "Common"
            VARYING vec2 v_UV;
            #ifdef VERTEX
            uniform float _Scale;
            uniform float _Offset;
            void main() {
                gl_Position = Project(a_Position);
                v_UV = SourceUV(vec2(_Offset + _Scale * a_UV.x, a_UV.y));
            }
            #else
            void main() { o_Color = texture(u_Texture, v_UV); }
            #endif)");
        Resources::Overlay("Materials/Mapping", R"(<Material shader="Mapping">
            <value name="_Scale" value="1"/><value name="_Offset" value="0"/></Material>)");
        m_Material = Material::Parse("Mapping");
    }

    static inline bool isUsed = false;
    float m_Scale = 1, m_Offset = 0;
    Material m_Material;
};

// Paints as the display draws a frame, and reads what it painted. Its painter shares the display's context, and leaves
// it as the display's painter expects to find it.
class PaintingAhead : public Cameras {
protected:
    PaintingAhead() {
        m_Camera->GetObject().Add<Shift>();
        // Enough painting that the game would wait for it.
        for (int i = 0; i < 80; ++i)
            Add(R"(<Object pos="0 0 1" scale="30"><SpriteRenderer color="#20202040"/></Object>)");
    }

    // The display paints the world first where it can, which `paintsFirst` then tells.
    Picture Paint(bool mayPaintAhead, bool* paintsFirst = nullptr) {
        m_Frame.Build();
        if (paintsFirst) *paintsFirst = m_Painter.PaintSourcesFirst(m_Frame, Screen::Size());
        m_Painter.PaintOffscreen(m_Frame, Screen::Size(), mayPaintAhead);
        return m_Painter.ReadOffscreen(Screen::Size());
    }
    // A new frame, in which the world is of that colour, as the display draws it: what its centre shows.
    Color Frame(std::string_view color, bool* paintsFirst = nullptr) {
        m_World.Get<SpriteRenderer>()->SetColor(ParseColor(color));
        Step();
        return Paint(true, paintsFirst).At(Vec2(Screen::Size()) / 2.f);
    }
    // The frame as it stands, as a capture paints it.
    Color Capture() { return Paint(false).At(Vec2(Screen::Size()) / 2.f); }
    // The frame as it stands, painted whole by a painter that has kept nothing.
    Picture PaintedWhole() {
        GlPainter fresh;
        fresh.PaintOffscreen(m_Frame, Screen::Size(), false);
        return fresh.ReadOffscreen(Screen::Size());
    }
    static Color ParseColor(std::string_view text) {
        Color color;
        ParseValue(text, color);
        return color;
    }
    // A mark on the interface that blinks from frame to frame over a red world, as a pause mark does, blinked for 40
    // frames, long enough for what stands still to be kept: each call steps and paints the next frame; `frames`
    // counts them.
    std::function<Picture()> SettledBlinkingMark(int& frames) {
        Object& canvas = Spawn(R"(<Object><Canvas/><Object pos="-100 200" size="60 40"><Image/></Object></Object>)");
        Graphic& mark = *canvas.Children().front()->Get<Image>();
        const auto blink = [this, &mark, &frames] {
            mark.SetColor(Color(0, 1, 0, ++frames % 2 ? 0.2f : 0.8f));
            Step();
            return Paint(true);
        };
        Frame("#ff0000");
        while (frames < 40) blink();
        return blink;
    }

    // A paused battle's screen over a red world: the horizon's bend made solid, the board's still run, the figures and
    // marks given over it, and the dim of a popup over all. Gives the canvas, whose children are in that order.
    Object& PausedScreen(std::string_view over) {
        m_Camera->GetObject().Get<Shift>()->SetEnabled(false);
        m_Camera->GetObject().Add<SolidShift>();
        Object& canvas = Spawn(fmt::format(R"(<Object><Canvas/>
            <Object pos="0 -100" size="560 660"><Image color="#c0ffee77"/></Object>{}
            <Object anchor="stretch"><Image color="#00000080"/></Object></Object>)",
                                           over));
        Frame("#ff0000");
        return canvas;
    }

    // Steps and paints the next frame with `figure` idling, its colour changed from frame to frame; `frames` counts
    // them.
    std::function<Picture()> Idling(Graphic& figure, int& frames) {
        return [this, &figure, &frames] {
            figure.SetColor(++frames % 2 ? Color(0, 0, 1, 1) : Color(1, 0, 1, 1));
            Step();
            return Paint(true);
        };
    }

    using Changes = std::vector<std::pair<std::string, std::function<void()>>>;
    // Makes each change in turn and paints the frame that follows: it paints more than nothing and less than `most` of
    // the screen, and, when given, of the world's picture, and looks just as `paintedWhole` paints it.
    void ExpectEachPaintsPart(const Changes& changes, double most, const std::function<Picture()>& paintedWhole,
                              std::optional<double> mostOfWorld = {}) {
        for (const auto& [name, change] : changes) {
            change();
            Step();
            const Picture part = Paint(true);
            EXPECT_GT(m_Painter.PaintedShare(), 0) << name;
            EXPECT_LT(m_Painter.PaintedShare(), most) << name;
            if (mostOfWorld) {
                EXPECT_GT(m_Painter.PaintedSourceShare(), 0) << name;
                EXPECT_LT(m_Painter.PaintedSourceShare(), *mostOfWorld) << name;
            }
            EXPECT_EQ(part.pixels, paintedWhole().pixels) << name;
        }
    }

    ~PaintingAhead() override { glBindVertexArray(m_DisplayAttributes); }

    const GLuint m_DisplayAttributes = [] {
        GLint name = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &name);
        return static_cast<GLuint>(name);
    }();
    GlPainter m_Painter;
    loam::Frame m_Frame;
    Object& m_World = Add(R"(<Object scale="30"><SpriteRenderer/></Object>)");
};

TEST_F(PaintingAhead, AnEffectShowsTheWorldOfTheFrameBeforeWhileACaptureShowsItsOwn) {
    EXPECT_THAT(Frame("#ff0000"), IsColor("#ff0000")) << "there is no frame before the first";
    EXPECT_THAT(Frame("#00ff00"), IsColor("#ff0000"));
    EXPECT_THAT(Frame("#0000ff"), IsColor("#00ff00"));
    EXPECT_THAT(Capture(), IsColor("#0000ff"));
    // What the capture painted is the latest picture of the world.
    EXPECT_THAT(Frame("#ffffff"), IsColor("#0000ff"));
    // A capture of the next frame, which draws nothing else.
    m_World.Get<SpriteRenderer>()->SetColor(ParseColor("#808080"));
    Step();
    EXPECT_THAT(Capture(), IsColor("#808080"));
}

// The world is painted before the rest of the frame only where it shows its last picture: the frame shows the same.
TEST_F(PaintingAhead, AWorldPaintedFirstShowsAsOnePaintedWithTheFrame) {
    bool paintsFirst = true;
    EXPECT_THAT(Frame("#ff0000", &paintsFirst), IsColor("#ff0000"));
    EXPECT_FALSE(paintsFirst) << "there is no frame before the first";
    for (const auto& [color, shown] : {std::pair{"#00ff00", "#ff0000"}, {"#0000ff", "#00ff00"}}) {
        EXPECT_THAT(Frame(color, &paintsFirst), IsColor(shown));
        EXPECT_TRUE(paintsFirst) << color;
    }
    EXPECT_THAT(Capture(), IsColor("#0000ff"));
    Step();
    EXPECT_THAT(Frame("#ffffff", &paintsFirst), IsColor("#ffffff")) << "a frame without a picture breaks the run";
    EXPECT_FALSE(paintsFirst);
}

// The first frame after one that did not paint the same camera's world at the same size shows its own.
TEST_F(PaintingAhead, AFrameAfterABreakShowsItsOwnWorld) {
    const std::vector<std::pair<std::string, std::function<void()>>> breaks = {
        {"a frame without a picture", [&] { Step(); }},
        {"a cover",
         [&] {
             Object& canvas = Spawn(R"(<Object><Canvas/><Object anchor="stretch"><Image/></Object></Object>)");
             canvas.Get<Canvas>()->SetCover(canvas.Children().front()->Get<Image>());
             Step();
             Paint(true);
             canvas.Destroy();
         }},
        {"another size",
         [&] {
             AttachDisplay({540, 960});
         }},
        {"another camera",
         [&] {
             Object& other = Spawn(R"(<Object pos="0 0 -10">
                 <Camera isOrthographic="true" orthographicSize="6.4" layers="Default"/></Object>)");
             other.Add<Shift>();
             m_Camera->GetObject().SetActive(false);
         }},
    };
    for (const auto& [name, breakTheRun] : breaks) {
        Frame("#ff0000");
        EXPECT_THAT(Frame("#0000ff"), IsColor("#ff0000")) << name;
        breakTheRun();
        EXPECT_THAT(Frame("#ffff00"), IsColor("#ffff00")) << name;
        EXPECT_THAT(Frame("#00ffff"), IsColor("#ffff00")) << name;
    }
    AttachDisplay();
}

// While the world and its effect look as they did, a frame paints again only the part of the screen where something
// else changed, over the picture before, and looks just as a frame painted whole. A still frame paints nothing.
TEST_F(PaintingAhead, AFramePaintsOnlyWhatChangedOverAStillWorld) {
    Object& canvas = Spawn(R"(<Object><Canvas/><Object pos="-100 200" size="60 40"><Image color="#00ff00"/></Object>
        <Object pos="200 -300" size="80 80"><Image color="#ffffff80"/></Object></Object>)");
    Graphic& mark = *canvas.Children().front()->Get<Image>();
    for (int i = 0; i < 3; ++i) Frame("#ff0000");
    EXPECT_EQ(m_Painter.PaintedShare(), 0) << "nothing changed";

    const Changes changes = {
        {"a colour", [&] { mark.SetColor(Color(0, 0, 1, 1)); }},
        {"a move",
         [&] {
             mark.GetObject().SetLocalPosition({-60, 150, 0});
         }},
        {"something gone", [&] { canvas.Children().back()->SetActive(false); }},
        {"something new", [&] { canvas.Children().back()->SetActive(true); }},
        {"two things far apart",
         [&] {
             mark.SetColor(Color(1, 1, 0, 1));
             canvas.Children().back()->Get<Image>()->SetColor(Color(0, 1, 1, 1));
         }},
    };
    ExpectEachPaintsPart(changes, 0.05, [&] { return PaintedWhole(); });
    EXPECT_THAT(Frame("#0000ff"), IsColor("#0000ff")) << "a change of the world paints the frame whole";
    EXPECT_EQ(m_Painter.PaintedShare(), 1);
}

// Changes far apart on all sides, as the petals and plants of a garden, are painted as rectangles of their own rather
// than joined into a few that take in much that did not change.
TEST_F(PaintingAhead, ChangesFarApartArePaintedApart) {
    // The effect's cells would widen each part to whole cells.
    m_Camera->GetObject().Get<Shift>()->SetEnabled(false);
    // Twelve, in rows and columns far apart, as many as fall and sway in the garden at once.
    std::string marks;
    for (const int x : {-300, 0, 300})
        for (const int y : {-480, -160, 160, 480})
            marks += fmt::format(R"(<Object pos="{} {}" size="20 20"><Image color="#00ff00"/></Object>)", x, y);
    Object& canvas = Spawn("<Object><Canvas/>" + marks + "</Object>");
    for (int i = 0; i < 3; ++i) Frame("#ff0000");
    const Changes changes = {{"twelve things far apart", [&] {
                                  for (const auto& mark : canvas.Children())
                                      mark->Get<Image>()->SetColor(Color(0, 0, 1, 1));
                              }}};
    ExpectEachPaintsPart(changes, 0.01, [&] { return PaintedWhole(); });
}

// A change that something solid painted after it hides, such as a board's figures under a pause menu, is not painted
// again, and one that shows in part is painted only where it shows; the frame looks just as one painted whole.
TEST_F(PaintingAhead, AChangeHiddenUnderSomethingSolidIsNotPaintedAgain) {
    // The effect's cells would widen each part to whole cells.
    m_Camera->GetObject().Get<Shift>()->SetEnabled(false);
    Object& canvas = Spawn(R"(<Object><Canvas/><Object pos="0 0" size="60 40"><Image color="#00ff00"/></Object>
        <Object pos="0 0" size="300 300"><Image color="#ffffff" material="Opaque"/></Object></Object>)");
    Graphic& mark = *canvas.Children().front()->Get<Image>();
    for (int i = 0; i < 3; ++i) Frame("#ff0000");

    mark.SetColor(Color(0, 0, 1, 1));
    Step();
    Picture painted = Paint(true);
    EXPECT_EQ(m_Painter.PaintedShare(), 0) << "the change is hidden";
    EXPECT_EQ(painted.pixels, PaintedWhole().pixels);
    // A window that shows the picture before keeps it.
    const Rect window{{0, 0}, Vec2(Screen::Size())};
    mark.SetColor(Color(1, 0, 1, 1));
    Step();
    m_Frame.Build();
    EXPECT_FALSE(m_Painter.PaintToWindow(m_Frame, Screen::Size(), window, true));

    // Half of it out from under the cover, which is 300 pixels wide.
    mark.GetObject().SetLocalPosition({150, 0, 0});
    Step();
    m_Frame.Build();
    EXPECT_TRUE(m_Painter.PaintToWindow(m_Frame, Screen::Size(), window, true));
    painted = m_Painter.ReadOffscreen(Screen::Size());
    const double markShare = 60.0 * 40 / (Screen::Size().x * Screen::Size().y);
    EXPECT_GT(m_Painter.PaintedShare(), 0);
    EXPECT_LT(m_Painter.PaintedShare(), markShare * 0.8) << "only the half that shows";
    EXPECT_EQ(painted.pixels, PaintedWhole().pixels);
}

// A window that keeps its picture is told the parts that changed since the one painted there before, which hold every
// pixel that differs from it; where a picture was painted offscreen whole in between, or the window may not have kept
// its own, it is told nothing, and shows the frame whole.
TEST_F(PaintingAhead, AWindowIsToldEveryPartThatChanged) {
    m_Camera->GetObject().Get<Shift>()->SetEnabled(false);
    Object& canvas = Spawn(R"(<Object><Canvas/><Object pos="-200 300" size="60 40"><Image color="#00ff00"/></Object>
        <Object pos="200 -300" size="80 80"><Image color="#ffffff"/></Object></Object>)");
    Graphic& one = *canvas.Children().front()->Get<Image>();
    Graphic& other = *canvas.Children().back()->Get<Image>();
    const Rect window{{0, 0}, Vec2(Screen::Size())};
    bool isPainted = false;
    const auto paint = [&](bool mayKeepWindow) {
        Step();
        m_Frame.Build();
        isPainted = m_Painter.PaintToWindow(m_Frame, Screen::Size(), window, mayKeepWindow, true);
        return m_Painter.ReadOffscreen(Screen::Size());
    };
    Frame("#ff0000");
    // The first picture in the window is copied whole.
    Picture last = paint(false);
    for (int i = 0; i < 2; ++i) last = paint(true);

    const Changes changes = {
        {"a colour", [&] { one.SetColor(Color(0, 0, 1, 1)); }},
        {"two things far apart",
         [&] {
             one.SetColor(Color(1, 1, 0, 1));
             other.SetColor(Color(0, 1, 1, 1));
         }},
        {"a move",
         [&] {
             other.GetObject().SetLocalPosition({150, -250, 0});
         }},
    };
    const Vec2i size = Screen::Size();
    for (const auto& [name, change] : changes) {
        change();
        const Picture painted = paint(true);
        const auto& parts = m_Painter.WindowParts();
        ASSERT_TRUE(parts) << name;
        double area = 0;
        for (const auto& part : *parts) area += double{1} * part.size.x * part.size.y;
        EXPECT_LT(area, 0.05 * size.x * size.y) << name;
        int missed = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const size_t at = (size_t{1} * y * size.x + x) * 4;
                if (std::equal(painted.pixels.data() + at, painted.pixels.data() + at + 4, last.pixels.data() + at))
                    continue;
                missed += std::ranges::none_of(*parts, [&](const auto& part) {
                    return x >= part.min.x && y >= part.min.y && x < part.min.x + part.size.x &&
                           y < part.min.y + part.size.y;
                });
            }
        }
        EXPECT_EQ(missed, 0) << name;
        EXPECT_EQ(painted.pixels, PaintedWhole().pixels) << name;
        last = painted;
    }
    paint(true);
    EXPECT_FALSE(isPainted) << "nothing changed, and the window keeps its picture";

    Capture();
    one.SetColor(Color(1, 0, 1, 1));
    paint(true);
    EXPECT_FALSE(m_Painter.WindowParts()) << "a capture painted the picture whole since";
    one.SetColor(Color(0, 0, 1, 1));
    paint(true);
    EXPECT_TRUE(m_Painter.WindowParts());
    one.SetColor(Color(1, 0, 1, 1));
    paint(false);
    EXPECT_FALSE(m_Painter.WindowParts()) << "a window that may not have kept its picture";
}

// A part of the screen painted again hands the driver only the triangles that reach it, and none of a pass that
// something solid painted later hides there, such as the battlefield under the board; the frame looks as one painted
// whole.
TEST_F(PaintingAhead, APartIsPaintedOnlyFromWhatShowsInIt) {
    // Marks along the top, far from the change, and a solid cover with a mark over it.
    std::string marks;
    for (int i = 0; i < 30; ++i)
        marks += fmt::format(R"(<Object pos="{} 560" size="16 16"><Image color="#ffff00"/></Object>)", i * 20 - 300);
    Object& canvas = Spawn(R"(<Object><Canvas/>)" + marks +
                           R"(<Object pos="0 -200" size="500 500"><Image color="#404040" material="Opaque"/></Object>
        <Object pos="0 -200" size="20 20"><Image color="#00ff00"/></Object></Object>)");
    Graphic& mark = *canvas.Children().back()->Get<Image>();
    for (int i = 0; i < 3; ++i) Frame("#ff0000");
    m_Painter.PaintOffscreen(m_Frame, Screen::Size(), false);
    const size_t whole = m_Painter.TrianglesDrawn();

    mark.SetColor(Color(0, 0, 1, 1));
    Step();
    const Picture part = Paint(true);
    EXPECT_GT(m_Painter.PaintedShare(), 0);
    EXPECT_LT(m_Painter.PaintedShare(), 0.05);
    EXPECT_GT(whole, 60u);
    EXPECT_EQ(m_Painter.TrianglesDrawn(), 4u) << "the cover and the mark, of " << whole;
    EXPECT_EQ(part.pixels, PaintedWhole().pixels);

    // Half out from under the cover, the effect's picture shows and is painted too.
    mark.GetObject().SetLocalPosition({250, -200, 0});
    Step();
    const Picture uncovered = Paint(true);
    EXPECT_LT(m_Painter.PaintedShare(), 0.1);
    EXPECT_GT(m_Painter.TrianglesDrawn(), 4u);
    EXPECT_LT(m_Painter.TrianglesDrawn(), whole - 50);
    EXPECT_EQ(uncovered.pixels, PaintedWhole().pixels);
}

// On the screen too, a still run of overlapping drawables, such as a board under its idling figures, is painted once
// into a picture of its own and then as one rectangle. That picture is painted whole even where it is first needed in
// a frame that paints only a part, and each part painted from it, where the figure was and where it goes, looks as
// the frame painted whole by a painter that has kept nothing.
TEST_F(PaintingAhead, AStillRunOnTheScreenIsKeptUnderWhatMoves) {
    Object& canvas = Spawn(R"(<Object><Canvas/>
        <Object pos="0 -100" size="600 700"><Image color="#404040"/></Object>
        <Object pos="0 -100" size="560 660"><Image color="#c0ffee77"/></Object>
        <Object pos="0 -100" size="520 620"><Image color="#3a7bd55a"/></Object>
        <Object pos="-150 -200" size="40 40"><Image color="#ff00ff" material="Opaque"/></Object></Object>)");
    Graphic& figure = *canvas.Children().back()->Get<Image>();
    for (int i = 0; i < 3; ++i) Frame("#ff0000");
    int frames = 0;
    const auto idle = Idling(figure, frames);
    while (frames < 40) idle();
    EXPECT_EQ(m_Painter.KeptLayers(), 1) << "the still run under the figure";
    EXPECT_LT(m_Painter.PaintedShare(), 0.01);
    const Picture idling = idle();
    EXPECT_EQ(idling.pixels, PaintedWhole().pixels);

    figure.GetObject().SetLocalPosition({150, 100, 0});
    Step();
    const Picture moved = Paint(true);
    EXPECT_GT(m_Painter.KeptLayers(), 0);
    EXPECT_LT(m_Painter.PaintedShare(), 0.02);
    EXPECT_EQ(moved.pixels, PaintedWhole().pixels);

    // Over nothing solid, the layer laid over what lies below shows just what its drawables painted there would.
    canvas.Children().front()->Get<Image>()->SetColor(Color(0.25f, 0.25f, 0.25f, 0.5f));
    frames = 0;
    while (frames < 40) idle();
    const Picture translucent = idle();
    EXPECT_EQ(m_Painter.KeptLayers(), 1);
    EXPECT_EQ(translucent.pixels, PaintedWhole().pixels);
}

// The same still run over a world that changes in every frame, as in a busy battle: a frame painted whole paints it
// as it is, since copying a kept picture over what lies below costs the driver more than that, and it is painted from
// its kept picture again once the world stands still and frames paint only what changed. Each frame looks as one
// painted whole by a painter that has kept nothing.
TEST_F(PaintingAhead, AStillRunOnTheScreenOverABusyWorldIsPaintedAsItIs) {
    Object& canvas = Spawn(R"(<Object><Canvas/>
        <Object pos="0 -100" size="560 660"><Image color="#c0ffee77"/></Object>
        <Object pos="0 -100" size="520 620"><Image color="#3a7bd55a"/></Object>
        <Object pos="-150 -200" size="40 40"><Image color="#ff00ff" material="Opaque"/></Object></Object>)");
    Graphic& figure = *canvas.Children().back()->Get<Image>();
    int frames = 0;
    const auto busy = [&] {
        ++frames;
        m_World.Get<SpriteRenderer>()->SetColor(frames % 2 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
        figure.SetColor(frames % 2 ? Color(0, 0, 1, 1) : Color(1, 0, 1, 1));
        Step();
        // Each frame's own world, so that the two painters' pictures compare.
        return Paint(false);
    };
    while (frames < 40) busy();
    for (int i = 0; i < 2; ++i) {
        const Picture painted = busy();
        EXPECT_EQ(m_Painter.PaintedShare(), 1);
        EXPECT_EQ(m_Painter.KeptLayers(), 0) << "frame " << frames;
        EXPECT_EQ(painted.pixels, PaintedWhole().pixels) << "frame " << frames;
    }

    const int stillFrom = frames;
    const auto idle = Idling(figure, frames);
    while (frames < stillFrom + 40) idle();
    EXPECT_EQ(m_Painter.KeptLayers(), 1) << "the still run under the figure";
    EXPECT_LT(m_Painter.PaintedShare(), 0.01);
    const Picture idling = idle();
    EXPECT_EQ(idling.pixels, PaintedWhole().pixels);
}

// A still run is known by what it paints, wherever its corners lie in the list: a gauge before it whose fan takes more
// or fewer corners from frame to frame, as a skill gauge fills, leaves the board beside it kept in a frame painted
// whole.
TEST_F(PaintingAhead, AStillRunStaysKeptWhenADrawableBeforeItTakesOtherCorners) {
    Object& canvas = Spawn(R"(<Object><Canvas/>
        <Object pos="-250 520" size="80 80"><Image color="#ff00ff" material="Opaque" fill="Clockwise"/></Object>
        <Object pos="0 -100" size="600 700"><Image color="#404040"/></Object>
        <Object pos="0 -100" size="560 660"><Image color="#c0ffee77"/></Object></Object>)");
    Image& gauge = *canvas.Children().front()->Get<Image>();
    for (int i = 0; i < 3; ++i) Frame("#ff0000");
    Picture last;
    for (int frame = 0; frame < 40; ++frame) {
        gauge.SetFillAmount(frame % 2 ? 0.3f : 0.8f);
        Step();
        last = Paint(false);
    }
    EXPECT_EQ(m_Painter.KeptLayers(), 2) << "the world's still sprites, and the board beside the gauge";
    EXPECT_EQ(last.pixels, PaintedWhole().pixels);
}

// Plain colour written without blending is cheaper to paint than the copy of a picture, which reads a texture and
// blends: a still run that is mostly such a backing, with a little over it, is painted as it is.
TEST_F(Cameras, AStillRunOfMostlyPlainOpaqueColourIsNotKept) {
    Pass pass;
    GlStillLayers layers;
    const Material opaque = Material::Parse("Opaque");
    bool isKept = false;
    for (int frame = 0; frame < 40; ++frame) {
        pass.list.Begin(View::Flat({{0, 0}, {100, 100}}));
        pass.list.Use(opaque, nullptr);
        pass.list.AddQuad(Mat4(1), {{0, 0}, {100, 100}}, {}, {0.3f, 0.2f, 0.1f, 1});
        pass.list.Use(Material::Default(), nullptr);
        pass.list.AddQuad(Mat4(1), {{20, 20}, {60, 60}}, {}, {1, 1, 1, 0.5f});
        pass.list.MergeBatches();
        ASSERT_EQ(pass.list.Batches().size(), 2u);
        ASSERT_EQ(pass.list.Batches()[0].blend, Blend::Opaque);
        const std::vector<size_t> looks(2, 7);
        const auto runs = layers.Plan(pass, {100, 100}, looks);
        isKept = std::ranges::any_of(runs, [](const GlStillLayers::Run& run) { return run.layer != nullptr; });
    }
    EXPECT_FALSE(isKept);
}

// A paused battle: the horizon's bend over a still world, the board's still run, a figure that idles on it and the dim
// of a popup over all. Once what lies under the figure has stood still for a while, the screen as it stands there is
// kept as one picture, and the part around the figure is that picture copied as it is, which is no draw, then the
// figure and the dim. A change under the figure paints the parts from what lies below again, until that has stood
// still once more.
TEST_F(PaintingAhead, APartIsPaintedOverAKeptPictureOfAllThatLiesUnderWhatChanged) {
    Object& canvas =
        PausedScreen(R"(<Object pos="-150 -200" size="40 40"><Image color="#ff00ff" material="Opaque"/></Object>)");
    Graphic& board = *canvas.Children().front()->Get<Image>();
    Graphic& figure = *canvas.Children()[1]->Get<Image>();
    int frames = 0;
    const auto idle = Idling(figure, frames);
    while (frames < 70) idle();
    const Picture idling = idle();
    EXPECT_EQ(m_Painter.KeptLayers(), 1) << "the picture under the figure";
    EXPECT_EQ(m_Painter.DrawCalls(), 2) << "the figure and the dim, over that picture copied";
    EXPECT_LT(m_Painter.PaintedShare(), 0.01);
    EXPECT_EQ(idling.pixels, PaintedWhole().pixels);

    board.SetColor(Color(0.25f, 0.25f, 0.25f, 0.5f));
    for (int i = 0; i < 3; ++i) {
        const Picture changed = idle();
        EXPECT_EQ(changed.pixels, PaintedWhole().pixels) << "frame " << i << " after the board changed";
    }
    EXPECT_EQ(m_Painter.KeptLayers(), 1) << "the effect, with the board painted as it is";
    EXPECT_EQ(m_Painter.DrawCalls(), 3) << "the board, the figure and the dim";
    while (frames < 150) idle();
    const Picture settled = idle();
    EXPECT_EQ(m_Painter.DrawCalls(), 2);
    EXPECT_EQ(settled.pixels, PaintedWhole().pixels);
}

// Several places that change at once over the kept picture, as the idling figures and the blinking mark of a paused
// battle: each part is that picture copied and what lies over it painted once, and so are parts that overlap, where the
// effect's cells widen two changes close together into each other. Every frame looks as one painted whole.
TEST_F(PaintingAhead, SeveralPartsOverAKeptPictureArePaintedAsAWholeFrame) {
    Object& canvas = PausedScreen(R"(
        <Object pos="-150 -200" size="20 20"><Image color="#ff00ff" material="Opaque"/></Object>
        <Object pos="200 150" size="20 20"><Image color="#ff00ff" material="Opaque"/></Object>
        <Object pos="0 500" size="720 100"><Image color="#ffffff80"/></Object>
        <Object pos="-118 -200" size="20 20"><Image color="#ff00ff" material="Opaque"/></Object>)");
    std::vector<Graphic*> changing;
    for (const size_t at : {1, 2, 3}) changing.push_back(canvas.Children()[at]->Get<Image>());
    Graphic& near = *canvas.Children()[4]->Get<Image>();
    int frames = 0;
    const auto step = [&](bool isNearChanging) {
        const float shade = ++frames % 2 ? 0.2f : 0.8f;
        for (Graphic* each : changing) each->SetColor(Color(0, 0, 1, shade));
        if (isNearChanging) near.SetColor(Color(1, 0, shade, 1));
        Step();
        return Paint(true);
    };
    while (frames < 70) step(false);
    const Picture apart = step(false);
    EXPECT_EQ(m_Painter.KeptLayers(), 3) << "the picture under the changes, in each part";
    EXPECT_LT(m_Painter.PaintedShare(), 0.2);
    EXPECT_EQ(apart.pixels, PaintedWhole().pixels);

    // The figure beside the first, further than changes that share a part, but within the cells that widen its part.
    for (int i = 0; i < 2; ++i) {
        const Picture overlapping = step(true);
        EXPECT_EQ(m_Painter.KeptLayers(), 4) << "frame " << i;
        EXPECT_EQ(overlapping.pixels, PaintedWhole().pixels) << "frame " << i;
    }
}

// An opaque effect over a world that stands still, as the horizon's bend over a paused battle, is painted once into a
// picture of its own when both have settled, and then copied in place, also where a frame paints only what changed;
// each frame looks as one painted whole by a painter that has kept nothing. A change of the world paints it again.
TEST_F(PaintingAhead, AStillEffectIsKeptWhileWhatItReadsStandsStill) {
    m_Camera->GetObject().Get<Shift>()->SetEnabled(false);
    m_Camera->GetObject().Add<SolidShift>();
    int frames = 0;
    const auto blink = SettledBlinkingMark(frames);
    const Picture blinking = blink();
    EXPECT_EQ(m_Painter.KeptLayers(), 1) << "the effect, in the part around the mark";
    EXPECT_GT(m_Painter.PaintedShare(), 0);
    EXPECT_LT(m_Painter.PaintedShare(), 0.05);
    EXPECT_EQ(blinking.pixels, PaintedWhole().pixels);
    const Picture captured = Paint(false);
    EXPECT_GE(m_Painter.KeptLayers(), 1);
    EXPECT_EQ(captured.pixels, PaintedWhole().pixels) << "painted whole";

    // The frame after the change may show the world of the frame before, which painting ahead allows.
    Frame("#0000ff");
    EXPECT_THAT(Frame("#0000ff"), IsColor("#0000ff"));
    EXPECT_EQ(Paint(true).pixels, PaintedWhole().pixels) << "the world changed";
}

// An opaque effect that reads the picture of another effect, which reads the world's, is kept as long as the whole
// chain stands still: a change of the world alone, which neither effect's own list shows, paints it again.
TEST_F(PaintingAhead, AStillEffectOverAnotherIsPaintedAgainWhenTheWorldChanges) {
    m_Camera->GetObject().Add<SolidShift>();
    int frames = 0;
    const auto blink = SettledBlinkingMark(frames);
    const Picture blinking = blink();
    EXPECT_EQ(m_Painter.KeptLayers(), 1);
    EXPECT_EQ(blinking.pixels, PaintedWhole().pixels);
    m_World.Get<SpriteRenderer>()->SetColor(ParseColor("#0000ff"));
    for (int i = 0; i < 4; ++i) {
        const Picture after = blink();
        EXPECT_EQ(after.pixels, PaintedWhole().pixels) << "frame " << i << " after the world changed";
    }
    // Settled again, over the new world.
    while (frames < 100) blink();
    const Picture settled = blink();
    EXPECT_EQ(m_Painter.KeptLayers(), 1);
    EXPECT_EQ(settled.pixels, PaintedWhole().pixels);
}

// Where the world changes in a small part, only that part of its picture is painted again, over the picture before,
// and only the part of the screen that the effect shows it in; the frame looks just as one painted whole. A change of
// most of the world paints it whole.
TEST_F(PaintingAhead, AFramePaintsOnlyWhatChangedInTheWorld) {
    Object& marker = Add(R"(<Object pos="0 1 -1" scale="0.5"><SpriteRenderer color="#ff0000"/></Object>)");
    // A capture paints the frame whole, from the same kept layers, which a painter of its own would not have.
    const auto paintedWhole = [&] {
        m_Painter.PaintOffscreen(m_Frame, Screen::Size(), false);
        EXPECT_EQ(m_Painter.PaintedShare(), 1);
        return m_Painter.ReadOffscreen(Screen::Size());
    };
    for (int i = 0; i < 3; ++i) Frame("#808080");
    EXPECT_EQ(m_Painter.PaintedShare(), 0) << "nothing changed";

    const Changes changes = {
        {"a colour", [&] { marker.Get<SpriteRenderer>()->SetColor(Color(0, 0, 1, 1)); }},
        {"a move",
         [&] {
             marker.SetPosition({0.6f, 0.8f, -1});
         }},
        {"something gone", [&] { marker.SetActive(false); }},
        {"something new", [&] { marker.SetActive(true); }},
    };
    ExpectEachPaintsPart(changes, 0.1, paintedWhole, 0.05);
    Step();
    Paint(true);
    EXPECT_EQ(m_Painter.PaintedShare(), 0) << "nothing changed since";
    Frame("#0000ff");
    EXPECT_EQ(m_Painter.PaintedShare(), 1) << "most of the world changed";
}

// An effect made where a destroyed one was, which reads the same part of the world in another way, is painted in
// part from what it reads itself: here the first shows the world moved left, the second mirrored.
TEST_F(PaintingAhead, ANewEffectWhereAnOldOneWasIsPaintedInPartFromWhatItReads) {
    Object& marker = Add(R"(<Object pos="0 1 -1" scale="0.5"><SpriteRenderer color="#ff0000"/></Object>)");
    const auto paintedWhole = [&] {
        m_Painter.PaintOffscreen(m_Frame, Screen::Size(), false);
        return m_Painter.ReadOffscreen(Screen::Size());
    };
    const auto camera = [&](float scale, float offset) {
        if (m_Camera) m_Camera->GetObject().Destroy();
        Step();
        Object& object = Spawn(R"(<Object tag="MainCamera" pos="0 0 -10">
            <Camera isOrthographic="true" orthographicSize="6.4" layers="Default"/></Object>)");
        Mapping& mapping = object.Add<Mapping>();
        mapping.Set(scale, offset);
        m_Camera = object.Get<Camera>();
        for (int i = 0; i < 4; ++i) Frame("#808080");
        EXPECT_EQ(m_Painter.PaintedShare(), 0) << "nothing changed";
        return &mapping;
    };
    const Mapping* const moved = camera(1, Shift::Amount);
    // Over the whole screen both read the world from a quarter to one and a quarter of its width.
    EXPECT_EQ(camera(-1, 1 + Shift::Amount), moved) << "made where the first was";
    const Changes changes = {
        {"a colour", [&] { marker.Get<SpriteRenderer>()->SetColor(Color(0, 0, 1, 1)); }},
        {"a move",
         [&] {
             marker.SetPosition({0.6f, 0.8f, -1});
         }},
    };
    ExpectEachPaintsPart(changes, 0.1, paintedWhole, 0.05);
}

// A second picture costs memory, which a picture larger than the screen is not worth.
TEST_F(PaintingAhead, APictureLargerThanTheScreenIsPaintedInTime) {
    m_Camera->GetObject().Get<Shift>()->resolution = Vec2(1.5f);
    for (const std::string_view color : {"#ff0000", "#00ff00", "#0000ff"}) EXPECT_THAT(Frame(color), IsColor(color));
}

// A region only crops what a camera shows, and a picture of the frame before is read as that frame's region showed it,
// while the region and the world move on. What stands still is kept in a layer, which shows in it as in the world.
TEST_F(PaintingAhead, APictureIsReadAsTheFrameThatPaintedItShowedIt) {
    m_Camera->GetObject().SetRotation(FromEuler({10, 0, 0}));
    Object& marker = Add(R"(<Object pos="0 1 -1"><SpriteRenderer color="#ff0000"/></Object>)");
    m_World.SetActive(false);
    // The effect shows the world a quarter of the screen's width, 1.8 units, to the left.
    const auto markerAt = [&] { return Vec2(m_Camera->WorldToScreen(marker.Position() - Vec3(1.8f, 0, 0))); };
    m_Camera->SetRegion({{0, 0.5f}, {1, 0.5f}});
    Step();
    Paint(true);
    const Vec2 before = markerAt();
    m_Camera->SetRegion({{0, 0.3f}, {1, 0.5f}});
    marker.SetPosition({2, 1, -1});
    Step();
    const Picture drawn = Paint(true);
    EXPECT_THAT(drawn.At(before), IsColor("#ff0000"));
    EXPECT_THAT(drawn.At(markerAt()), testing::Not(IsColor("#ff0000")));
    const Picture captured = Paint(false);
    EXPECT_THAT(captured.At(markerAt()), IsColor("#ff0000"));
    EXPECT_THAT(captured.At(before), testing::Not(IsColor("#ff0000")));

    // The marker moves while the world behind it settles into a layer, which a capture then paints the world with.
    for (int i = 0; i < 35; ++i) {
        marker.SetPosition({2 - 0.01f * static_cast<float>(i), 1, -1});
        Step();
        Paint(true);
    }
    Step();
    const Picture kept = Paint(false);
    EXPECT_EQ(m_Painter.KeptLayers(), 1);
    // A painter of its own has kept nothing yet.
    GlPainter fresh;
    fresh.PaintOffscreen(m_Frame, Screen::Size(), false);
    EXPECT_EQ(fresh.KeptLayers(), 0);
    const Picture still = fresh.ReadOffscreen(Screen::Size());
    int largest = 0;
    for (size_t i = 0; i < kept.pixels.size(); ++i)
        largest = std::max(largest, std::abs(kept.pixels[i] - still.pixels[i]));
    EXPECT_LE(largest, 1) << "blending a kept layer may round differently";
}

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_LT(glm::distance(actual, expected), 0.01f) << actual.x << ' ' << actual.y << ' ' << actual.z;
}

// The display paints a frame only where it would look otherwise than the picture on show. Each change that shows makes
// the next frame painted, and the one after it too: an effect may show the world of the frame before, which is only the
// same where the two frames look alike.
TEST_F(Cameras, AFrameIsPaintedAgainOnlyWhenItLooksOtherwise) {
    m_Camera->GetObject().Add<Shift>();
    for (int i = 0; i < 80; ++i) Add(R"(<Object pos="0 0 1" scale="30"><SpriteRenderer color="#20202040"/></Object>)");
    Resources::Overlay("Shaders/Tinted", R"(#include "Common"
        VARYING vec4 v_Color;
        #ifdef VERTEX
        uniform vec4 _TestTint;
        void main() {
            gl_Position = Project(a_Position);
            v_Color = Tint() * _TestTint;
        }
        #else
        void main() { o_Color = v_Color; }
        #endif)");
    Resources::Overlay("Shaders/Pulsing", R"(#include "Common"
        VARYING vec4 v_Color;
        #ifdef VERTEX
        void main() {
            gl_Position = Project(a_Position);
            v_Color = Tint() * fract(u_Time);
        }
        #else
        void main() { o_Color = v_Color; }
        #endif)");
    Resources::Overlay("Materials/Tinted", R"(<Material shader="Tinted"/>)");
    Resources::Overlay("Materials/Pulsing", R"(<Material shader="Pulsing"/>)");
    ShaderGlobals::Set("_TestTint", Vec4(1));
    Object& marker = Add(R"(<Object pos="0 1 -1"><SpriteRenderer color="#ff0000"/></Object>)");
    Object& tinted = Add(R"(<Object pos="1 1 -1"><SpriteRenderer material="Tinted"/></Object>)");
    Display& display = GetDisplay();
    // One letter a frame: painted, or kept as it was.
    const auto frames = [&](int count) {
        std::string shown;
        for (int i = 0; i < count; ++i) {
            Step();
            display.Draw();
            shown += display.LastCost().isRepeated ? 'k' : 'p';
        }
        display.Finish();
        return shown;
    };
    EXPECT_EQ(frames(1), "p");
    EXPECT_GT(display.LastCost().drawCalls, 0);
    EXPECT_EQ(frames(3), "pkk");
    EXPECT_EQ(display.LastCost().paintedShare, 0) << "the second found nothing changed";

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a move",
         [&] {
             marker.SetPosition({0.5f, 1, -1});
         }},
        {"a colour", [&] { marker.Get<SpriteRenderer>()->SetColor(Color(0, 1, 0, 1)); }},
        {"a sprite", [&] { marker.Get<SpriteRenderer>()->SetSprite(Sprite::Find("ui/white")); }},
        {"a shader global", [&] { ShaderGlobals::Set("_TestTint", Vec4(0.5f)); }},
        {"the camera", [&] { m_Camera->GetObject().SetPosition(m_Camera->GetObject().Position() + Vec3(0.1f, 0, 0)); }},
        {"the effect", [&] { m_Camera->GetObject().Get<Shift>()->resolution = Vec2(0.5f); }},
        {"the screen's size",
         [&] {
             AttachDisplay({540, 960});
         }},
        {"a capture", [&] { display.Capture(); }},
        {"a window that lost its picture", [&] { display.PaintAgain(); }},
        {"something gone", [&] { tinted.SetActive(false); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_EQ(frames(3), "ppk") << name;
    }
    AttachDisplay();
    Add(R"(<Object pos="-1 1 -1"><SpriteRenderer material="Pulsing"/></Object>)");
    EXPECT_EQ(frames(3), "ppp") << "what the time drives is painted in every frame";
}

TEST_F(Cameras, ConvertPointsBothWays) {
    EXPECT_EQ(Camera::Main(), m_Camera);
    ExpectNear(m_Camera->WorldToScreen({1, -2, 3}), {460, 440, 13});
    ExpectNear(m_Camera->ScreenToWorld({460, 440, 13}), {1, -2, 3});

    m_Camera->SetOrthographic(false);
    m_Camera->SetFieldOfView(90);
    ExpectNear(m_Camera->WorldToViewport({0, 10, 0}), {0.5f, 1, 10});
    ExpectNear(m_Camera->ViewportToWorld({1, 0.5f, 16}), {9, 0, 6});
    m_Camera->GetObject().SetRotation(FromEuler({45, 0, 0}));
    ExpectNear(m_Camera->WorldToViewport({0, -3, -7}), {0.5f, 0.5f, std::sqrt(18.f)});

    m_Camera->GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(Cameras, PaintWhereTheyConvertToAndCropToTheirRegion) {
    m_Camera->SetOrthographic(false);
    m_Camera->GetObject().SetRotation(FromEuler({10, 5, 20}));
    m_Camera->SetRegion({{0.25f, 0.5f}, {0.75f, 0.5f}});
    m_Camera->SetBackground({0, 0, 1});
    Add(R"(<Object><Object pos="2 2 1" scale="0.1"><SpriteRenderer/></Object>
        <Object pos="2 -5 1"><SpriteRenderer/></Object></Object>)");
    Spawn(R"(<Object><Camera order="-1" layers="UI" background="#ff0000"/></Object>)");
    Render();
    EXPECT_THAT(At(2, 2, 1), IsColor("#ffffff"));
    EXPECT_THAT(At(2.2f, 2, 1), IsColor("#0000ff"));
    EXPECT_THAT(At(2, -5, 1), IsColor("#ff0000"));
    EXPECT_THAT(Pixel({179, 700}), IsColor("#ff0000"));
    EXPECT_THAT(Pixel({180, 640}), IsColor("#0000ff"));
}

TEST_F(Cameras, EffectsChainAndMayReadBeyondTheScreen) {
    Add(R"(<Object pos="5 3"><SpriteRenderer color="#00ff00"/></Object>)");
    m_Camera->SetRegion({{0, 0.5f}, {1, 0.5f}});
    m_Camera->GetObject().Add<Shift>();
    Shift& second = m_Camera->GetObject().Add<Shift>();
    Render();
    EXPECT_THAT(At(5 - 3.6f, 3), IsColor("#00ff00"));
    EXPECT_THAT(At(5 - 3.6f, 3.6f), IsColor("#000000"));

    second.SetEnabled(false);
    Render("one");
    EXPECT_THAT(At(5 - 3.6f, 3), IsColor("#000000"));
    EXPECT_THAT(At(5 - 1.8f, 3), IsColor("#00ff00"));
}

// The PNG is read back in bands, whose seams must not show.
TEST_F(Cameras, ACaptureAsPngHoldsWhatTheCapturedPictureHolds) {
    AttachDisplay({150, 270});
    for (int i = 0; i < 6; ++i)
        Add(fmt::format(R"(<Object pos="{} {}" scale="{}"><SpriteRenderer color="#{:02x}80{:02x}"/></Object>)",
                        i - 2.5f, i * 1.1f - 2.7f, 0.5f + i * 0.2f, i * 40, 255 - i * 40));
    const std::string png = GetDisplay().CapturePng();
    const Picture picture = GetDisplay().Capture();
    EXPECT_EQ(Picture::FromPng(png, "capture").pixels, picture.pixels);
    EXPECT_EQ(png, picture.ToPng());
    std::set<std::uint32_t> colors;
    for (size_t i = 0; i < picture.pixels.size(); i += 4)
        colors.insert(picture.pixels[i] << 16 | picture.pixels[i + 1] << 8 | picture.pixels[i + 2]);
    EXPECT_GT(colors.size(), 6u);
    AttachDisplay();
}

TEST_F(Cameras, TheGameCanCaptureAFrameThatIsNotShown) {
    const std::string file = Env().dataFolder + "/screen.png";
    Screen::SetRenderWidth(360);
    Screen::CaptureToFile(file);
    Add(R"(<Object pos="0 3"><SpriteRenderer color="#00ff00"/></Object>)");
    EXPECT_FALSE(std::filesystem::exists(file));
    Step();
    const Picture picture = Picture::FromPng(Files::Read(file).value(), file);
    EXPECT_EQ(picture.size, Vec2i(360, 640));
    EXPECT_THAT(picture.At({180, 470}), IsColor("#00ff00"));
    EXPECT_THAT(picture.At({180, 170}), IsColor("#000000"));
}

}  // namespace
}  // namespace loam
