// The AI nodes that fight. Each run makes one attack at most, and always finishes, whatever becomes of the target.
#pragma once

#include "battle/chara/ai/CharaAI.h"

namespace loam {

// Closes in for a limited time, and strikes when it is within reach.
class AINodeAttack : public AINode {
public:
    bool IsAttackNow() const { return m_IsAttackNow; }
    float AdjustTime() const { return m_AdjustTime; }

    void OnActive(CharaAction& action) override;
    bool OnAction(CharaAction& action, float deltaTime) override;

    LOAM_FIELDS(AINode, m_AdjustTime, m_SearchType)

private:
    // As OnAction.
    bool Approach(CharaAction& action, CharaCore& target, float deltaTime);

    bool m_IsAttackNow = false, m_IsFinished = false;
    Handle<CharaCore> m_TargetChara;
    float m_AdjustTime = 1, m_AdjustTimeNow = 0;
    SearchType m_SearchType = SearchType::NearTarget;
};

// Shoots from where it stands.
class AINodeShot : public AINode {
public:
    bool IsAttackNow() const { return m_IsAttackNow; }

    void OnActive(CharaAction& action) override;
    bool OnAction(CharaAction& action, float deltaTime) override;

    LOAM_FIELDS(AINode, m_SearchType)

private:
    bool m_IsAttackNow = false, m_IsFinished = false;
    SearchType m_SearchType = SearchType::NearTarget;
};

}  // namespace loam
