/*
 * Records where its object has been, drops the points that outlive their time, and draws the rest
 * as a ribbon of quads turned to the view.
 */
#include "engine/render/TrailRenderer.h"

namespace loam {

LOAM_REGISTER(TrailRenderer);

void TrailRenderer::LateTick() {
    for (Point& point : m_Points) point.age += Time::Delta(m_Clock);
    std::erase_if(m_Points, [&](const Point& point) { return point.age > m_Lifetime; });

    const Vec3 position = GetObject().Position();
    const size_t count = m_Points.size();
    // Under a resting object, a lone point is replaced by a fresh one, whose age starts at zero.
    if (count == 1 && m_Points[0].position == position) m_Points.clear();
    if (count > 1) {
        if (m_Points.back().position == position) return;
        // With a minimum of 0.05, points at 0 and 0.03 and the object at 0.06 become 0 and 0.06;
        // at 0.09 the head stays and a new one follows it.
        if (glm::distance(m_Points[count - 2].position, m_Points.back().position) < m_MinDistance) m_Points.pop_back();
    }
    m_Points.push_back({position});
}

void TrailRenderer::Draw(DrawList& list) {
    float length = 0;
    for (size_t i = 1; i < m_Points.size(); ++i)
        length += glm::distance(m_Points[i - 1].position, m_Points[i].position);
    if (length <= 0) return;

    list.Use(GetMaterial(), m_Sprite ? m_Sprite->texture : nullptr);
    const Rect uv = m_Sprite ? m_Sprite->uv : Rect();
    std::array<Corner, 4> piece;
    float toHead = length;
    for (size_t i = 0; i < m_Points.size(); ++i) {
        const Vec3 here = m_Points[i].position, before = m_Points[i > 0 ? i - 1 : i].position;
        const Vec3 after = m_Points[std::min(i + 1, m_Points.size() - 1)].position;
        toHead -= glm::distance(before, here);
        // Runs from 1 at the tail to 0 at the head: gaps of 1 and 3 give 1, 0.75 and 0.
        const float along = Clamp01(toHead / length);
        const Vec3 side = Normalized(glm::cross(list.GetView().forward, after - before)) *
                          Lerp(m_StartWidth, m_EndWidth, along) / 2.f;
        const Color color = GetColor() * m_ColorOverLength.At(along);
        const float u = uv.min.x + uv.size.x * along;
        // The last two corners open the next quad, so neighbours share an edge. The first point
        // only supplies such an edge.
        piece = {piece[2], piece[3], Corner{here - side, {u, uv.min.y}, color},
                 Corner{here + side, {u, uv.Max().y}, color}};
        if (i > 0) list.AddQuad(Mat4(1), piece);
    }
}

}  // namespace loam
