// For trying out a scenery: scatters copies of templates over the ground, away from the sphere colliders below
// `unset`. The game itself never asks it to.
#pragma once

#include <vector>

#include "engine/physics/Physics.h"

namespace loam {

class StageDecorator : public Component {
public:
    // One copy of each template, anywhere in the area.
    void DecorateRandom();
    // Replaces all copies with clumps where the noise is high.
    void DecorateByPerlinNoise();
    void ClearDecorate();
    std::vector<Collider*> GetUnsetAreas() const;

    LOAM_FIELDS(Component, m_Decorations, m_DecorateRoot, m_DecorateArea, m_Unset, m_NoiseScale, m_NoiseLevel,
                m_RandomScale)

private:
    // Null where the place is taboo.
    Object* Place(const Object& source, const Vec3& position) const;

    std::vector<Handle<Object>> m_Decorations;
    Handle<Object> m_DecorateRoot, m_Unset;
    // Over X and Z.
    Rect m_DecorateArea{{-6, 0}, {12, 1.6f}};
    // The steps of the walk over the area.
    Vec2 m_NoiseScale{0.5f};
    float m_NoiseLevel = 0.5f;
    // How far a copy strays, in steps.
    float m_RandomScale = 0;
};

}  // namespace loam
