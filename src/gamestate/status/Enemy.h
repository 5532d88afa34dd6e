// One enemy of one battle at a level. Without a master row every value is 0.
#pragma once

#include <memory>

#include "database/master/DBMEnemy.h"
#include "gamestate/status/BuffState.h"
#include "gamestate/status/ICharacterStatus.h"

namespace loam {

class Enemy : public ICharacterStatus {
public:
    // The debuff is the one that the battle keeps for all its enemies: speed and defence follow every later change
    // of it. Without one they are the plain curve values.
    Enemy(RowPtr<DBMEnemy> enemy, int level, std::shared_ptr<const DebuffState> debuff = nullptr)
        : m_Enemy(std::move(enemy)), m_Level(level), m_Debuff(std::move(debuff)) {}

    const RowPtr<DBMEnemy>& mEnemy() const { return m_Enemy; }
    int EnemyId() const { return m_Enemy ? m_Enemy->enemy_id : 0; }
    int Level() const { return m_Level; }
    int Exp() const { return m_Enemy ? m_Enemy->GetExp(m_Level) : 0; }

    BasicStatus Status() const override { return m_Enemy ? BasicStatus::AtLevel(*m_Enemy, m_Level) : BasicStatus(); }
    float MoveSpeed() const override;
    float AttackRange() const override { return m_Enemy ? m_Enemy->attack_range : 0; }
    float ShootRange() const override { return m_Enemy ? m_Enemy->shot_range : 0; }
    float SearchRange() const override { return m_Enemy ? m_Enemy->action_range : 0; }

private:
    int GetDefense(int defense) const override;

    RowPtr<DBMEnemy> m_Enemy;
    int m_Level;
    std::shared_ptr<const DebuffState> m_Debuff;
};

}  // namespace loam
