/*
 * Turns an image's rectangle, sprite, mode and fill into triangles. Draw settles the rectangle,
 * then hands it to one method of Painter: a fan for a partial turn, otherwise tiles, slices or a
 * single quad. Straight fills are expressed as a part of the unit square, which is applied to the
 * rectangle and, for a plain quad, to the texture coordinates as well.
 */
#include "engine/ui/Image.h"

#include <array>

namespace loam {

LOAM_REGISTER(Image);
LOAM_REGISTER(HitArea);

namespace {

constexpr Rect Whole{Vec2(0), Vec2(1)};

// The part of a rectangle given in fractions of it.
Rect PartOf(const Rect& rect, const Rect& part) {
    return {rect.min + part.min * rect.size, part.size * rect.size};
}

// True becomes 1, the Y axis. The turns give 0, which does no harm as they get this far only when
// full.
int AxisOf(Image::Fill fill) {
    return fill == Image::Fill::Upward || fill == Image::Fill::Downward;
}

// Leftward at 0.25 gives a part that starts at x 0.75 and is 0.25 wide, so it grows from the right
// edge.
Rect FilledPart(Image::Fill fill, float amount) {
    Rect part = Whole;
    part.size[AxisOf(fill)] = amount;
    if (fill == Image::Fill::Leftward || fill == Image::Fill::Downward) part.min[AxisOf(fill)] = 1 - amount;
    return part;
}

// Draw may still change the rectangle after building this, and the methods use it as it is when
// they are called.
struct Painter {
    void Quad(const Rect& part) const { list.AddQuad(toWorld, PartOf(rect, part), PartOf(uv, part), color); }

    // Borders that do not fit shrink alike on both axes, so that corners stay round.
    void Slices(const Sprite& sprite, float borderScale) const {
        // Borders of 30 and 30 in a width of 40 bring the scale down to 0.667, and the smaller
        // result of the two axes serves both.
        for (int axis = 0; axis < 2; ++axis)
            if (const float both = sprite.border[axis] + sprite.border[axis + 2]; both > 0)
                borderScale = std::min(borderScale, rect.size[axis] / both);
        list.AddSliced(toWorld, rect, sprite, borderScale, color);
    }

    void Tiles(Vec2 tile) const {
        // A tile of size 0 would keep the loops from ever advancing.
        tile = glm::max(tile, Vec2(1));
        for (Vec2 at(0); at.y < rect.size.y; at.y += tile.y) {
            for (at.x = 0; at.x < rect.size.x; at.x += tile.x) {
                // The last column and row are cut, not squeezed: tiles of 100 in a width of 250
                // leave one of 50 that shows half the texture.
                const Vec2 size = glm::min(tile, rect.size - at);
                list.AddQuad(toWorld, {rect.min + at, size}, {uv.min, uv.size * size / tile}, color);
            }
        }
    }

    // One triangle for each eighth of a turn, so that every corner of the rectangle is a corner of the fan.
    void Fan(float amount, float direction) const {
        const auto corner = [&](Vec2 fromCenter) {
            const Vec2 part = fromCenter * 0.5f + 0.5f;
            return Corner{Vec3(rect.min + part * rect.size, 0), uv.min + part * uv.size, color};
        };
        // Turn 0 points straight up, and a direction of -1 mirrors the way round. Dividing by the
        // larger component pushes the point out to the edge: an eighth of a turn, (0.707, 0.707),
        // becomes the corner (1, 1).
        const auto onEdge = [&](float turn) {
            const Vec2 way(std::sin(glm::radians(turn * 360)) * direction, std::cos(glm::radians(turn * 360)));
            return corner(way / std::max(std::abs(way.x), std::abs(way.y)));
        };
        constexpr std::uint16_t indices[] = {0, 1, 2};
        // An amount of 0.3 takes three triangles, the last one from 0.25 to 0.3.
        for (int eighth = 0; static_cast<float>(eighth) / 8 < amount; ++eighth) {
            const float turn = static_cast<float>(eighth) / 8;
            list.AddTriangles(
                toWorld, std::array{corner(Vec2(0)), onEdge(turn), onEdge(std::min(turn + 0.125f, amount))}, indices);
        }
    }

    DrawList& list;
    const Mat4& toWorld;
    Rect rect, uv;
    Color color;
};

}  // namespace

void Image::SetSprite(const Sprite* sprite) {
    // Only FitContent turns the sprite's size into the object's, so without it a new sprite needs
    // no layout.
    if (std::exchange(m_Sprite, sprite) != sprite && GetObject().Get<FitContent>()) GetObject().MarkForLayout();
}

void Image::SetNativeSize() {
    if (m_Sprite) GetObject().SetSize(m_Sprite->size);
}

void Image::Draw(DrawList& list) {
    Painter painter{list, GetObject().LocalToWorld(), GetObject().LocalRect(), m_Sprite ? m_Sprite->uv : Whole,
                    GetColor()};
    Rect& rect = painter.rect;
    if (GetColor().a <= 0 || m_FillAmount <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return;
    list.Use(GetMaterial(), m_Sprite ? m_Sprite->texture : nullptr);

    if (m_Sprite && m_Mode == Mode::Fit) {
        const Vec2 room = rect.size / m_Sprite->size;
        const Vec2 size = m_Sprite->size * std::min(room.x, room.y);
        // Placed around the local origin, so the pivot decides where the spare room falls. A
        // sprite of 200 x 100 in a square of 100 becomes 100 x 50.
        rect = {-size * GetObject().Pivot(), size};
    }
    const bool isTurn = m_Fill == Fill::Clockwise || m_Fill == Fill::CounterClockwise;
    // A full turn goes on below, so that a tiled or sliced image is drawn in its own mode.
    if (isTurn && m_FillAmount < 1) return painter.Fan(m_FillAmount, m_Fill == Fill::Clockwise ? 1 : -1);

    const Rect part = FilledPart(m_Fill, m_FillAmount);
    if (m_Sprite && m_Mode == Mode::Tile) {
        rect = PartOf(rect, part);
        painter.Tiles(m_Sprite->size * m_BorderScale);
    } else if (m_Sprite && m_Mode == Mode::Auto && m_Sprite->border != Vec4(0)) {
        // A gauge that is shorter than its two ends grows thinner as well, and so stays a round drop.
        const int axis = AxisOf(m_Fill);
        // Must be taken before the rectangle is cut. With borders of 10 and 10 in 200 x 20, the
        // ends are 20; a fill of 0.05 leaves a width of 10, so half the height is lost and a drop
        // of 10 x 10 remains, centred across.
        const float ends = std::min((m_Sprite->border[axis] + m_Sprite->border[axis + 2]) * m_BorderScale,
                                    std::min(rect.size.x, rect.size.y));
        rect = PartOf(rect, part);
        if (rect.size[axis] < ends) {
            const float lost = rect.size[1 - axis] * (1 - rect.size[axis] / ends);
            rect.min[1 - axis] += lost / 2;
            rect.size[1 - axis] -= lost;
        }
        painter.Slices(*m_Sprite, m_BorderScale);
    } else {
        // Cuts rectangle and texture alike, so a partial fill does not squeeze the sprite.
        painter.Quad(part);
    }
}

}  // namespace loam
