// A stage for the drawing tests: a black orthographic view in which one world unit is 100 pixels, and two sprites.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/PackedPicture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "support/RenderTest.h"

namespace loam {

class RenderScene : public RenderTest {
protected:
    // Adds the object, and gives each sprite renderer in it that has no sprite a white square of one unit.
    Object& Add(std::string_view xml, Object* parent = nullptr) {
        Object& object = Spawn(xml, parent);
        for (SpriteRenderer* renderer : object.GetAllInChildren<SpriteRenderer>())
            if (!renderer->GetSprite()) renderer->SetSprite(&m_Square);
        return object;
    }
    // The last picture's pixel at a point of the world.
    Color At(float x, float y, float z = 0) const { return Pixel(m_Camera->WorldToScreen({x, y, z})); }
    // Enough frames of the same for a renderer to keep what it drew, and to draw from that.
    void RenderUnchanged() {
        for (int i = 0; i < 3; ++i) Render();
    }
    // After frames in which it stays the same, a renderer that covers `point` with white must show a new colour and
    // a move of its object by `shift`, which takes it off that point, at once.
    void ExpectColourAndMoveToShow(Renderer& renderer, Vec2 point, const Vec3& shift) {
        RenderUnchanged();
        renderer.SetColor(Color::FromBytes(255, 0, 0));
        Render("red");
        EXPECT_THAT(At(point.x, point.y), IsColor("#ff0000"));

        RenderUnchanged();
        Object& object = renderer.GetObject();
        object.SetPosition(object.Position() + shift);
        Render("moved");
        EXPECT_THAT(At(point.x, point.y), IsColor("#000000"));
        EXPECT_THAT(At(point.x + shift.x, point.y + shift.y), IsColor("#ff0000"));
    }

    // A page of 256 x 384 pixels whose picture is red, with its half-size copy green and its quarter-size copy blue.
    const Texture& MipmappedPage() {
        constexpr int Side = 256;
        Picture page{{Side, Side * 3 / 2}};
        for (int y = 0; y < page.size.y; ++y) {
            for (int x = 0; x < Side; ++x) {
                const int channel = y >= Side / 2 ? 0 : x < Side / 2 ? 1 : 2;
                for (int i = 0; i < 4; ++i) page.pixels.push_back(i == channel || i == 3 ? 255 : 0);
            }
        }
        Resources::Overlay("page", PackedPicture::Pack(page));
        return m_MipmappedTexture;
    }

    // The corner's picture as a nine-slice with a one-pixel border whose middle is plain blue.
    Sprite PlainMiddled(float pixelsPerUnit) const {
        Sprite panel = m_Corner;
        panel.border = {1, 1, 1, 1};
        panel.middle = Color(0, 0, 1);
        panel.pixelsPerUnit = pixelsPerUnit;
        return panel;
    }

    const Sprite m_Square{.size = {120, 120}};
    // One unit, 8 x 8 pixels, of which only the upper left 2 x 2 are not see-through.
    const Texture m_CornerTexture = [] {
        Texture texture{.size = {8, 8}, .pixels = std::vector<std::uint8_t>(64)};
        for (const size_t i : {0, 1, 8, 9}) texture.pixels[i] = 255;
        return texture;
    }();
    Sprite m_Corner{.texture = &m_CornerTexture, .uv = {{0, 0}, {1, 1}}, .size = {8, 8}, .pixelsPerUnit = 8};
    const Texture m_MipmappedTexture{.resource = "page", .size = {256, 384}, .hasMipmaps = true};

    Handle<Camera> m_Camera = Spawn(R"(<Object tag="MainCamera" pos="0 0 -10">
        <Camera isOrthographic="true" orthographicSize="6.4" layers="Default"/></Object>)")
                                  .Get<Camera>();
};

}  // namespace loam
