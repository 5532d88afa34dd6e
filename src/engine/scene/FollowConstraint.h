// While enabled, keeps its object at another's position plus an offset in world units, without taking on that one's
// rotation or scale. It moves after animation. When the source is destroyed the object stays where it is.
#pragma once

#include "engine/scene/Object.h"

namespace loam {

class FollowConstraint : public Component {
public:
    Object* Source() const { return m_Source; }
    void SetSource(Object* source) { m_Source = source; }
    const Vec3& Offset() const { return m_Offset; }
    void SetOffset(const Vec3& offset) { m_Offset = offset; }

    LOAM_FIELDS(Component, m_Source, m_Offset)

private:
    void Enabled() override { LateTick(); }
    void LateTick() override;

    Handle<Object> m_Source;
    Vec3 m_Offset{0};
};

}  // namespace loam
