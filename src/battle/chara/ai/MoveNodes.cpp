/*
 * Moves a character one step per call toward a point or along a route, and finishes when it
 * arrives. Route nodes need an action that is also an IAIMoveRoute, which they ask for the next
 * point whenever they come near the present one. AINodeStopRoute does its own work earlier, in
 * OnInit, where it hands the enemy a shortened route.
 */
#include "battle/chara/ai/MoveNodes.h"

#include "battle/chara/EnemyAction.h"
#include "battle/control/GameMaster.h"
#include "framework/util/MathUtil.h"

namespace loam {
namespace {

// The ground's z becomes the second component, and CutRoute turns it back into z.
Vec2 OnGround(const Vec3& point) {
    return {point.x, point.z};
}

}  // namespace

LOAM_REGISTER(AINodeIdle);
LOAM_REGISTER(AINodeBasic);
LOAM_REGISTER(AINodeMoveRoute);
LOAM_REGISTER(AINodeStopRoute);

bool AINodeIdle::OnAction(CharaAction& action, float /*deltaTime*/) {
    action.ActionIdle();
    return Finish();
}

bool AINodeBasic::OnAction(CharaAction& action, float deltaTime) {
    const Vec3 way = action.positionTarget() - action.positionNow();
    const float distance = glm::length(way);
    if (distance < NearPosition) {
        action.ActionIdle();
        action.Face(1);
        return Finish();
    }
    const float step = glm::length(action.GetLastMoveByTime(deltaTime));
    // The last step gets less time so that it does not overshoot: with 0.2 to go, a step of 0.5
    // and a deltaTime of 0.1, it moves for 0.04. A step of 0 never reaches the division.
    action.ActionMove(way, distance < step ? deltaTime * distance / step : deltaTime);
    return false;
}

bool AINodeRoute::OnAction(CharaAction& action, float deltaTime) {
    auto* route = dynamic_cast<IAIMoveRoute*>(&action);
    if (!route) return Finish();
    if (route->IsEndOfRoute()) return OnEndOfRoute(action, deltaTime);

    const Vec3 way = action.positionTarget() - action.positionNow();
    // The route is moved on only when the point is near, as the right side is not evaluated
    // otherwise.
    if (glm::length(way) < NearPosition && route->GetNextRoute(deltaTime)) {
        action.ActionIdle();
        action.Face(way.x);
        return Finish();
    }
    // The way is worked out again because GetNextRoute may just have changed positionTarget.
    action.ActionMove(action.positionTarget() - action.positionNow(), deltaTime);
    return false;
}

bool AINodeMoveRoute::OnEndOfRoute(CharaAction& action, float deltaTime) {
    const CharaCore* target = GetActiveTarget(action, m_SearchType, m_KeepTime);
    const Vec3 way = target ? target->GetObject().Position() - action.positionNow() : Vec3(0);
    // The target was sought without a range limit, so it may be far off. With a search range of
    // 10, the walk goes on until it is nearer than 9.
    if (!target || glm::length(way) < 0.9f * action.SearchRange()) {
        action.ActionIdle();
        return Finish();
    }
    action.ActionMove(way, deltaTime);
    return false;
}

std::vector<Vec3> AINodeStopRoute::CutRoute(const std::vector<Vec3>& route, const Vec3& center, float radius) {
    if (route.empty()) return {};
    Vec3 stop = route.front();
    size_t pointsBefore = 1;
    for (size_t i = 1; i < route.size(); ++i) {
        const Vec2 from = OnGround(route[i - 1]), to = OnGround(route[i]);
        for (const Vec2& crossing : MathUtil::GetCircleLineIntersetions(from, to, OnGround(center), radius)) {
            // The crossing is found on the ground alone, so its height is taken as the middle
            // between the segment's ends.
            const Vec3 point(crossing.x, (route[i - 1].y + route[i].y) / 2, crossing.y);
            if (glm::distance(point, route.front()) <= glm::distance(stop, route.front())) continue;
            stop = point;
            pointsBefore = i;
        }
    }
    // For a route A, B, C crossed between B and C this keeps A and B and then adds the stop.
    // Without a crossing the result is A twice.
    std::vector<Vec3> cut(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(pointsBefore));
    cut.push_back(stop);
    return cut;
}

void AINodeStopRoute::OnInit(CharaAction& action) {
    AINodeRoute::OnInit(action);
    auto* enemy = dynamic_cast<EnemyAction*>(&action);
    const GameMaster* master = GameMaster::Current();
    if (!enemy || !master || !master->GetHero()) return;

    // The radius leaves room for the flying height and for stopping short of the last point: a
    // range of 5 and a height of 1 give 3.5.
    const float radius = enemy->SearchRange() - (enemy->FlyHeight() + NearPosition);
    std::vector<Vec3> route = CutRoute(master->GetEnemyRoute(0), master->HeroBasePosition(), radius);
    // One that cannot walk appears where it shoots from.
    if (enemy->MoveSpeed() <= 0 && !route.empty()) route.erase(route.begin(), route.end() - 1);
    enemy->SetRoute(std::move(route));
}

}  // namespace loam
