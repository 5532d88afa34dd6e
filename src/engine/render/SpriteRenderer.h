// Sprites in the world, and the rectangles that cut them.
#pragma once

#include <memory>
#include <tuple>

#include "engine/render/Renderer.h"

namespace loam {

// While it is active and enabled, the sprites that name it show only inside its rectangle, which is centred on its
// object and stays upright in world X and Y.
class SpriteMask : public Component {
public:
    Rect WorldRect() const;

    LOAM_FIELDS(Component, m_Size)

private:
    Vec2 m_Size{1};
};

// Shows a sprite with its pivot on the object. Flipping mirrors it about the pivot.
class SpriteRenderer : public Renderer {
public:
    const Sprite* GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite) { m_Sprite = sprite; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    void SetFlipY(bool flip) { m_FlipY = flip; }
    // In local units. The sprite is stretched to it, keeping its borders; zero stands for the sprite's own size.
    Vec2 Size() const { return m_Size == Vec2(0) && m_Sprite ? m_Sprite->Bounds().size : m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }

    void Draw(DrawList& list) override;

    LOAM_FIELDS(Renderer, m_Sprite, m_FlipX, m_FlipY, m_Size, m_Mask)

private:
    // A stretched sprite's triangles are many, so it keeps them for as long as it stays the same.
    struct Stretched {
        std::tuple<const Sprite*, Vec2, Color> shape;
        std::uint64_t version = 0;
        DrawList::Memo memo;
    };

    const Sprite* m_Sprite = nullptr;
    bool m_FlipX = false, m_FlipY = false;
    Vec2 m_Size{0};
    Handle<SpriteMask> m_Mask;
    std::unique_ptr<Stretched> m_Stretched;
};

}  // namespace loam
