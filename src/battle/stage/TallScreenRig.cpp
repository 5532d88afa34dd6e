#include "battle/stage/TallScreenRig.h"

#include "engine/scene/Object.h"

namespace loam {

LOAM_REGISTER(TallScreenRig);

void TallScreenRig::Fit(float aspect, bool isBattle) {
    const float span = m_RestAspect - m_TallAspect;
    const float share = span > 0 ? Clamp01((m_RestAspect - aspect) / span) : 0;
    const Vec3 restPosition = isBattle ? m_BattleRestPosition : Vec3(0),
               restEuler = isBattle ? m_BattleRestEuler : Vec3(0);
    GetObject().SetLocalPosition(glm::mix(restPosition, isBattle ? m_BattlePosition : m_TallPosition, share));
    GetObject().SetLocalRotation(FromEuler(glm::mix(restEuler, isBattle ? m_BattleEuler : m_TallEuler, share)));
}

}  // namespace loam
