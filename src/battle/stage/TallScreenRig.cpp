#include "battle/stage/TallScreenRig.h"

#include "battle/control/EnemyMaster.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace loam {

LOAM_REGISTER(TallScreenRig);

void TallScreenRig::Fit(float aspect, bool isBattle) {
    const float span = m_RestAspect - m_TallAspect;
    const float share = span > 0 ? Clamp01((m_RestAspect - aspect) / span) : 0;
    const Vec3 restPosition = isBattle ? m_BattleRestPosition : Vec3(0),
               restEuler = isBattle ? m_BattleRestEuler : Vec3(0);
    m_FitPosition = glm::mix(restPosition, isBattle ? m_BattlePosition : m_TallPosition, share);
    m_FitEuler = glm::mix(restEuler, isBattle ? m_BattleEuler : m_TallEuler, share);
    const float wideSpan = m_BossWideAspect - m_RestAspect;
    const float wideShare = wideSpan > 0 ? Clamp01((aspect - m_RestAspect) / wideSpan) : 0;
    m_FitBossShift = m_BossShift * glm::mix(1.f, m_BossWideShare, wideShare) * glm::mix(1.f, m_BossTallShare, share);
    // A new shape keeps the framing that the boss has brought; a new scene begins without it.
    if (!isBattle || !m_IsBattle) m_BossShare = 0;
    m_IsBattle = isBattle;
    Place();
}

void TallScreenRig::Tick() {
    if (!m_IsBattle) return;
    const EnemyMaster* enemies = EnemyMaster::Current();
    if (!enemies) {
        if (m_BossShare > 0) {
            m_BossShare = 0;
            Place();
        }
        return;
    }
    // Only the area's boss brings the whole framing; elites bring their share of it, on any stage.
    float goal = 0;
    if (enemies->IsAreaBoss() && enemies->BossEnemy())
        goal = 1;
    else if (enemies->HasElite())
        goal = Clamp01(m_EliteShare);
    if (goal == m_BossShare) return;
    const float step = m_BossEaseTime > 0 ? Time::Delta() / m_BossEaseTime : 1.f;
    m_BossShare = goal > m_BossShare ? std::min(goal, m_BossShare + step) : std::max(goal, m_BossShare - step);
    Place();
}

void TallScreenRig::SetCloseUpShare(float share) {
    m_CloseUpShare = Clamp01(share);
    Place();
}

void TallScreenRig::Place() {
    // Eased at both ends, so that the camera neither starts nor stops with a jolt.
    const float share = m_BossShare * m_BossShare * (3 - 2 * m_BossShare);
    const float kept = m_IsBattle ? 1 : 1 - m_CloseUpShare;
    GetObject().SetLocalPosition(m_FitPosition * kept + m_FitBossShift * share);
    GetObject().SetLocalRotation(FromEuler(m_FitEuler * kept));
}

}  // namespace loam
