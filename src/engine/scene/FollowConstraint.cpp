/*
 * Puts the object at its source's position plus the offset, also at once when enabled.
 */
#include "engine/scene/FollowConstraint.h"

namespace loam {

LOAM_REGISTER(FollowConstraint);

void FollowConstraint::LateTick() {
    if (m_Source) GetObject().SetPosition(m_Source->Position() + m_Offset);
}

}  // namespace loam
