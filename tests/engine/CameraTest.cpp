#include <filesystem>
#include <set>

#include <fmt/core.h>

#include "RenderScene.h"
#include "engine/render/Screen.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"

namespace loam {
namespace {

using Cameras = RenderScene;

// Shows its source moved to the left.
class Shift : public Component, public ImageEffect {
public:
    static constexpr float Amount = 0.25f;

    const Material* PrepareEffect() override { return &m_Material; }
    Rect SourceRegion(const Rect& output) const override { return {output.min + Vec2(Amount, 0), output.size}; }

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

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_LT(glm::distance(actual, expected), 0.01f) << actual.x << ' ' << actual.y << ' ' << actual.z;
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
