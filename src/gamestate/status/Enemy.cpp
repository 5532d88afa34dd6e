/*
 * Applies the battle's shared debuff to an enemy's speed and defence each time they are read.
 */
#include "gamestate/status/Enemy.h"

#include "framework/util/Saturate.h"

namespace loam {

float Enemy::MoveSpeed() const {
    if (!m_Enemy) return 0;
    return m_Enemy->GetMove(m_Level) * (m_Debuff ? m_Debuff->MoveScale() : 1);
}

int Enemy::GetDefense(int defense) const {
    if (!m_Debuff) return defense;
    // The fraction is dropped: a defence of 101 under a 50 percent debuff gives 50.
    return Saturate(static_cast<std::int64_t>(static_cast<float>(defense) * m_Debuff->DefenseRate()));
}

}  // namespace loam
