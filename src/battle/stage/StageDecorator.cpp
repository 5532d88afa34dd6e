/*
 * Scatters clones of templates below one root, either one of each at a random spot or many on a
 * walk over the area wherever noise is high enough. Both ways go through Place, which refuses
 * spots in the unset areas, so there may be fewer copies than tries. Only the noise way clears the
 * earlier copies first.
 */
#include "battle/stage/StageDecorator.h"

#include <fmt/core.h>
#include <glm/vector_relational.hpp>

#include "framework/util/PerlinNoise.h"
#include "framework/util/XORandom.h"

namespace loam {

LOAM_REGISTER(StageDecorator);

std::vector<Collider*> StageDecorator::GetUnsetAreas() const {
    if (!m_Unset) return {};
    auto areas = m_Unset->GetAllInChildren<Collider>();
    std::erase_if(areas, [](const Collider* area) { return area->GetShape() != Collider::Shape::Sphere; });
    return areas;
}

Object* StageDecorator::Place(const Object& source, const Vec3& position) const {
    if (!m_DecorateRoot) return nullptr;
    // A sphere blocks the whole box around it, height included: with a half-size of 1, a spot 0.9
    // off along both X and Z is refused.
    for (const Collider* area : GetUnsetAreas())
        if (glm::all(glm::lessThanEqual(glm::abs(position - area->Center()), area->HalfSize()))) return nullptr;
    Object& copy = source.Clone(m_DecorateRoot);
    copy.SetPosition(position);
    return &copy;
}

void StageDecorator::DecorateRandom() {
    const Vec2 min = m_DecorateArea.min, max = m_DecorateArea.Max();
    int count = 0;
    for (const Object* source : m_Decorations) {
        const float x = XORandom::RandRange(min.x, max.x), z = XORandom::RandRange(min.y, max.y);
        if (Object* copy = Place(*source, {x, 0, z})) copy->SetName(fmt::format("{}_{:04}", source->Name(), ++count));
    }
}

void StageDecorator::DecorateByPerlinNoise() {
    ClearDecorate();
    // A step of zero would never bring the walk to the far edge.
    if (m_Decorations.empty() || m_NoiseScale.x <= 0 || m_NoiseScale.y <= 0) return;

    const PerlinNoise noise;
    const auto shift = [] { return XORandom::RandRange(0.f, 256.f); };
    const auto jitter = [&] { return XORandom::RandRange(-m_RandomScale, m_RandomScale); };
    const float seed = shift(), shiftX = shift(), shiftZ = shift();
    const Vec2 min = m_DecorateArea.min, max = m_DecorateArea.Max();
    int count = 0;
    for (Vec2 at = min; at.y < max.y; at.y += m_NoiseScale.y) {
        for (at.x = min.x; at.x < max.x; at.x += m_NoiseScale.x) {
            if (noise.Noise2D(shiftX + at.x, shiftZ + at.y, seed) < m_NoiseLevel) continue;
            const Object& source = *GetXORandom(m_Decorations);
            // The stray moves the walk itself, so the rest of the row and the later rows go on
            // from the shifted place.
            at.x += m_NoiseScale.x * jitter();
            at.y += m_NoiseScale.y * jitter();
            if (Object* copy = Place(source, {at.x, source.LocalPosition().y, at.y}))
                copy->SetName(
                    fmt::format("{}_{:04}_{:02}_{:02}", source.Name(), ++count, std::lround(at.x), std::lround(at.y)));
        }
    }
}

// Relies on Destroy taking the child out of the list at once, or the loop would not end.
void StageDecorator::ClearDecorate() {
    while (m_DecorateRoot && !m_DecorateRoot->Children().empty()) m_DecorateRoot->Children().back()->Destroy();
}

}  // namespace loam
