// A character's AI: the nodes on its object, of which one runs at a time until it finishes. The next is the ready
// node of the highest priority, so every node but the lowest needs a cool time.
#pragma once

#include <vector>

#include "engine/scene/Object.h"

namespace loam {

class CharaAction;
class CharaCore;

class AINode : public Component {
public:
    enum class SearchType { RandomTarget, Hero, NearTarget, NearTargetOrHero, FarTarget };

    int PriorityOrder() const { return m_PriorityOrder; }
    float CoolTime() const { return m_CoolTime; }
    float CoolTimeNow() const { return m_CoolTimeNow; }
    bool IsReady() const { return m_CoolTimeNow <= 0; }

    virtual void OnInit(CharaAction& /*action*/) { m_CoolTimeNow = 0; }
    // It has been chosen. Whatever an interrupted run has left behind is forgotten here.
    virtual void OnActive(CharaAction& /*action*/) { m_CoolTimeNow = 0; }
    virtual void OnCoolDown(float deltaTime) { m_CoolTimeNow = std::max(m_CoolTimeNow - deltaTime, 0.f); }
    // True when it has finished.
    virtual bool OnAction(CharaAction& action, float deltaTime) = 0;

    // A negative range is no limit.
    static CharaCore* GetTargetBySearchType(CharaCore& charaCore, SearchType searchType, float searchRange = -1);
    // The target that the behaviour holds, else a new one, which it then holds for `keepTime`.
    static CharaCore* GetActiveTarget(CharaAction& action, SearchType searchType, float keepTime = 3,
                                      float searchRange = -1);

    LOAM_FIELDS(Component, m_PriorityOrder, m_CoolTime)

protected:
    // Starts the rest, and gives OnAction's answer for that.
    bool Finish() {
        m_CoolTimeNow = m_CoolTime;
        return true;
    }

private:
    int m_PriorityOrder = 0;
    float m_CoolTime = 0, m_CoolTimeNow = 0;
};

class CharaAI : public Component {
public:
    int PrefabId() const { return m_PrefabId; }
    bool IsRunning() const { return m_CurrentNode; }

    void OnInit(CharaAction& action);
    void OnAction(CharaAction& action, float deltaTime);
    // Drops the running node, so that the next step chooses anew.
    void Interrupt() { m_CurrentNode = nullptr; }

    LOAM_FIELDS(Component, m_PrefabId)

private:
    int m_PrefabId = 0;
    std::vector<Handle<AINode>> m_AINodes;
    Handle<AINode> m_CurrentNode;
};

}  // namespace loam
