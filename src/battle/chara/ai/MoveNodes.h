// The AI nodes that stand and walk.
#pragma once

#include "battle/chara/ai/CharaAI.h"

namespace loam {

class AINodeIdle : public AINode {
public:
    bool OnAction(CharaAction& action, float deltaTime) override;
};

// Walks back to the post and faces right there.
class AINodeBasic : public AINode {
public:
    static constexpr float NearPosition = 0.1f;

    bool OnAction(CharaAction& action, float deltaTime) override;
};

// Walks the route to its end, without stopping for anything.
class AINodeRoute : public AINode {
public:
    static constexpr float NearPosition = 0.5f;

    bool OnAction(CharaAction& action, float deltaTime) override;

protected:
    // As OnAction, once the route has been walked.
    virtual bool OnEndOfRoute(CharaAction& /*action*/, float /*deltaTime*/) { return Finish(); }
};

// After the route, closes in until a target is well within search range.
class AINodeMoveRoute : public AINodeRoute {
public:
    float KeepTime() const { return m_KeepTime; }

    LOAM_FIELDS(AINode, m_KeepTime, m_SearchType)

private:
    bool OnEndOfRoute(CharaAction& action, float deltaTime) override;

    float m_KeepTime = 3;
    SearchType m_SearchType = SearchType::NearTargetOrHero;
};

// Cuts the route short at shooting distance from the hero's post.
class AINodeStopRoute : public AINodeRoute {
public:
    // The route up to its crossing with the circle on the ground that lies farthest from its start. Without a
    // crossing it ends where it starts.
    static std::vector<Vec3> CutRoute(const std::vector<Vec3>& route, const Vec3& center, float radius);

    void OnInit(CharaAction& action) override;
};

}  // namespace loam
