/*
 * Chooses and steps a character's AI nodes, and finds their targets through the current
 * GameMaster. OnInit has to run before OnAction, as it fills the list that is searched there. A
 * step either runs the current node or picks a new one, so a picked node first acts on the step
 * after.
 */
#include "battle/chara/ai/CharaAI.h"

#include "battle/chara/CharaCore.h"
#include "battle/control/GameMaster.h"

namespace loam {

LOAM_REGISTER(CharaAI);

CharaCore* AINode::GetTargetBySearchType(CharaCore& charaCore, SearchType searchType, float searchRange) {
    const GameMaster* master = GameMaster::Current();
    if (!master) return nullptr;
    switch (searchType) {
        case SearchType::RandomTarget: return master->GetRandomTarget(charaCore, searchRange);
        // The hero is returned at any distance; searchRange plays no part here.
        case SearchType::Hero: return master->GetHero();
        case SearchType::NearTarget: return master->GetNearTarget(charaCore, searchRange, false);
        case SearchType::NearTargetOrHero: return master->GetNearTarget(charaCore, searchRange, true);
        case SearchType::FarTarget: return master->GetFarTarget(charaCore, searchRange);
    }
    return nullptr;
}

CharaCore* AINode::GetActiveTarget(CharaAction& action, SearchType searchType, float keepTime, float searchRange) {
    // A held target wins even if it does not fit the search type or range asked for.
    if (CharaCore* held = action.targetChara()) return held;
    CharaCore* found = GetTargetBySearchType(*action.charaCore(), searchType, searchRange);
    if (found) action.SetTargetChara(found, keepTime);
    return found;
}

void CharaAI::OnInit(CharaAction& action) {
    std::vector<AINode*> nodes = GetObject().GetAll<AINode>();
    // Highest priority first, so that the first ready node found is the right one. Nodes of equal
    // priority keep the order in which the object lists them.
    std::ranges::stable_sort(nodes, std::greater(), &AINode::PriorityOrder);
    m_AINodes.assign(nodes.begin(), nodes.end());
    m_CurrentNode = nullptr;
    for (AINode* node : nodes) node->OnInit(action);
}

void CharaAI::OnAction(CharaAction& action, float deltaTime) {
    // Only the rest is scaled: at a scale of 2, a step of 0.5 takes 1 off each cool time, while
    // the running node still gets 0.5.
    const float coolDown = action.CoolTimeScale() * deltaTime;
    for (AINode* node : m_AINodes)
        if (node != m_CurrentNode) node->OnCoolDown(coolDown);

    if (m_CurrentNode) {
        if (m_CurrentNode->OnAction(action, deltaTime)) m_CurrentNode = nullptr;
    } else if (const auto ready = std::ranges::find_if(m_AINodes, &AINode::IsReady); ready != m_AINodes.end()) {
        m_CurrentNode = *ready;
        m_CurrentNode->OnActive(action);
    }
}

}  // namespace loam
