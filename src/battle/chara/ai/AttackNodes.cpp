/*
 * Runs one attack or shot over several steps. OnActive clears the flags, OnAction finds a target
 * and starts the move, and the move's callback clears m_IsAttackNow. The step after that finds
 * m_IsFinished set and ends the node, which starts its cool time.
 */
#include "battle/chara/ai/AttackNodes.h"

#include "battle/chara/CharaCore.h"

namespace loam {
namespace {

constexpr float TargetKeepTime = 3;

// True for a walker whose flying target is higher above the ground than the walker's attack range.
bool IsOutOfReachAbove(const CharaAction& action, const CharaCore& target) {
    const CharaAction* other = target.charaAction();
    return !action.IsFlyable() && other && other->IsFlyable() && target.DistanceToGround().y > action.AttackRange();
}

}  // namespace

LOAM_REGISTER(AINodeAttack);
LOAM_REGISTER(AINodeShot);

void AINodeAttack::OnActive(CharaAction& action) {
    AINode::OnActive(action);
    m_IsAttackNow = m_IsFinished = false;
    m_TargetChara = nullptr;
}

bool AINodeAttack::OnAction(CharaAction& action, float deltaTime) {
    if (m_IsAttackNow) return false;
    if (m_IsFinished) return Finish();
    if (!IsActiveAndAlive(m_TargetChara)) {
        m_TargetChara = GetActiveTarget(action, m_SearchType, TargetKeepTime, action.SearchRange());
        if (!m_TargetChara) return Finish();
        // A target lost on the way is replaced, and the time to reach the new one starts afresh.
        m_AdjustTimeNow = m_AdjustTime;
    }
    m_AdjustTimeNow -= deltaTime;
    // With a time of 1 and steps of 0.25, three steps approach, the fourth only sets the flag and
    // the fifth finishes.
    m_IsFinished = m_AdjustTimeNow <= 0;
    return !m_IsFinished && Approach(action, *m_TargetChara, deltaTime);
}

bool AINodeAttack::Approach(CharaAction& action, CharaCore& target, float deltaTime) {
    // It makes for a point beside the target, on its own side.
    Vec3 way = target.positionBody() - action.charaCore()->positionBody();
    // For a target 10 to the right and a half range of 1, way.x becomes 9.
    way.x += way.x < 0 ? action.AttackRangeHalf() : -action.AttackRangeHalf();
    const float distance = glm::length(way);

    if (distance > action.AttackRange()) {
        if (IsOutOfReachAbove(action, target)) return Finish();
        action.ActionMoveAttack(way, deltaTime);
    } else if (distance < action.AttackRangeNear()) {
        action.ActionMove(-way, deltaTime);
    } else {
        // Both flags are set before the call, since a callback that ran within it would otherwise
        // have its cleared flag overwritten, and the node would wait forever.
        m_IsAttackNow = m_IsFinished = true;
        action.ActionAttack(target, Bind(*this, [this] { m_IsAttackNow = false; }));
    }
    return false;
}

void AINodeShot::OnActive(CharaAction& action) {
    AINode::OnActive(action);
    m_IsAttackNow = m_IsFinished = false;
}

bool AINodeShot::OnAction(CharaAction& action, float /*deltaTime*/) {
    if (m_IsAttackNow) return false;
    // The first step sets the flag and tries one shot. Without a target, the next step finishes.
    if (std::exchange(m_IsFinished, true)) return Finish();
    if (CharaCore* target = GetActiveTarget(action, m_SearchType, TargetKeepTime, action.SearchRange())) {
        m_IsAttackNow = true;
        action.ActionShot(*target, Bind(*this, [this] { m_IsAttackNow = false; }));
    }
    return false;
}

}  // namespace loam
