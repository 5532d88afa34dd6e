// A ribbon along the way that its object has come, in the world or below a Canvas. Widths and distances are world
// units, whatever the object's scale. The sprite's left edge lies at the head. Deactivating the trail clears it.
#pragma once

#include <vector>

#include "engine/render/Curves.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace loam {

class TrailRenderer : public Renderer {
public:
    void SetStartWidth(float width) { m_StartWidth = width; }
    // Call it after moving the object by a leap.
    void Clear() { m_Points.clear(); }

    void Draw(DrawList& list) override;

    LOAM_FIELDS(Renderer, m_Sprite, m_Lifetime, m_Clock, m_StartWidth, m_EndWidth, m_MinDistance, m_ColorOverLength)

private:
    struct Point {
        Vec3 position;
        float age = 0;
    };

    void Disabled() override { Clear(); }
    void LateTick() override;

    const Sprite* m_Sprite = nullptr;
    float m_Lifetime = 0.3f;
    Clock m_Clock = Clock::Scaled;
    float m_StartWidth = 1, m_EndWidth = 0, m_MinDistance = 0.05f;
    Curve<Color> m_ColorOverLength;

    // From the tail to the head, which follows the object until it is far enough from the point before it.
    std::vector<Point> m_Points;
};

}  // namespace loam
