#include "battle/control/FieldSpacing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "battle/chara/CharaAction.h"
#include "battle/chara/CharaAnimator.h"
#include "battle/chara/CharaCondition.h"
#include "battle/chara/CharaCore.h"
#include "battle/chara/GuardAction.h"
#include "engine/scene/Object.h"

namespace loam {
namespace {

struct Fighter {
    CharaCore* chara;
    Vec3 position, push{0};
    bool isMovable;
    // Where a guard's post is, for a fighter that keeps one.
    std::optional<Vec3> post;
};

// One who swings stands its ground: it has found its place within reach, and the others go round it.
bool IsMovable(const CharaCore& chara, const CharaCore* fixed) {
    const CharaCondition* condition = chara.charaCondition();
    const CharaAnimator* animator = chara.charaAnimator();
    return &chara != fixed && !(condition && condition->IsBadState_Paralysis()) &&
           !(animator && animator->IsPlaying(CharaAnimator::StateAttack));
}

// The push left once every part of it that would bring the fighter nearer to `shunnedAt` is taken out.
Vec3 Shunning(Vec3 push, const Vec3& position, const Vec3* shunnedAt) {
    if (!shunnedAt) return push;
    Vec3 toward = *shunnedAt - position;
    toward.y = 0;
    const float distance = glm::length(toward);
    if (distance <= 1e-4f) return push;
    toward /= distance;
    if (const float nearer = glm::dot(push, toward); nearer > 0) push -= toward * nearer;
    return push;
}

void EaseBy(CharaCore& chara, const Vec3& position, const Vec3& push, float most) {
    const float length = glm::length(push);
    if (length <= 1e-6f) return;
    chara.GetObject().SetPosition(position + (length > most ? push * (most / length) : push));
}

// How far `to` stands from `from` as the camera shows them, where a step into the depth parts two figures on the screen
// by less than a step across does, and the way on the ground from `from` to `to` (`fallback` when they stand together).
struct Gap {
    Vec3 apart;
    float distance;
    Vec3 way;
};

Gap GapBetween(const Vec3& from, const Vec3& to, const Vec3& fallback) {
    Vec3 apart = to - from;
    apart.y = 0;
    const float length = glm::length(apart);
    return {apart, std::hypot(apart.x, apart.z * FieldSpacing::DepthWeight),
            length > 1e-4f ? apart / length : fallback};
}

}  // namespace

void FieldSpacing::KeepApart(std::span<CharaCore* const> side, const CharaCore* fixed, float spacing, float deltaTime,
                             const CharaCore* shunned, float postedSpacing) {
    if (deltaTime <= 0) return;
    std::vector<Fighter> fighters;
    fighters.reserve(side.size());
    for (CharaCore* chara : side)
        if (IsActiveAndAlive(chara)) {
            Fighter& fighter =
                fighters.emplace_back(chara, chara->GetObject().Position(), Vec3(0), IsMovable(*chara, fixed));
            if (const auto* guard = chara->ActionAs<GuardAction>(); guard && postedSpacing > 0)
                fighter.post = guard->positionTarget();
        }

    for (size_t i = 0; i < fighters.size(); ++i) {
        for (size_t j = i + 1; j < fighters.size(); ++j) {
            Fighter& first = fighters[i];
            Fighter& second = fighters[j];
            if (!first.isMovable && !second.isMovable) continue;
            // Apart as the camera shows them, so two in one line into the depth part further than two side by side.
            const Gap gap = GapBetween(first.position, second.position, Vec3(0, 0, 1));
            // Two who keep posts part further, but never further than their posts do, so that each can stand at its
            // own.
            float room = spacing;
            if (first.post && second.post)
                room =
                    std::min(postedSpacing, PostShare * GapBetween(*first.post, *second.post, Vec3(0, 0, 1)).distance);
            if (gap.distance >= room) continue;
            const Vec3& way = gap.way;
            const float overlap = room - gap.distance;
            const float share = first.isMovable && second.isMovable ? 0.5f : 1.0f;
            if (first.isMovable) first.push -= way * overlap * share;
            if (second.isMovable) second.push += way * overlap * share;
        }
    }

    const bool isShunning = shunned && IsActiveAndAlive(shunned);
    const Vec3 shunnedAt = isShunning ? shunned->GetObject().Position() : Vec3(0);
    for (Fighter& fighter : fighters)
        EaseBy(*fighter.chara, fighter.position,
               Shunning(fighter.push, fighter.position, isShunning ? &shunnedAt : nullptr), MaxSpeed * deltaTime);
}

void FieldSpacing::KeepOff(std::span<CharaCore* const> movers, std::span<CharaCore* const> others, float deltaTime,
                           const CharaCore* shunned) {
    if (deltaTime <= 0) return;
    std::vector<Vec3> held;
    held.reserve(others.size());
    for (const CharaCore* other : others)
        if (IsActiveAndAlive(other)) held.push_back(other->GetObject().Position());
    const bool isShunning = shunned && IsActiveAndAlive(shunned);
    const Vec3 shunnedAt = isShunning ? shunned->GetObject().Position() : Vec3(0);
    for (CharaCore* mover : movers) {
        if (!IsActiveAndAlive(mover) || !IsMovable(*mover, nullptr)) continue;
        if (const CharaAction* action = mover->charaAction(); action && action->IsFlyable()) continue;
        const Vec3 position = mover->GetObject().Position();
        Vec3 push{0};
        float deepest = 0, depthSide = 1;
        bool isPushedLeft = false, isPushedRight = false;
        for (const Vec3& other : held) {
            const Gap gap = GapBetween(other, position, Vec3(1, 0, 0));
            if (gap.distance >= FrontSpacing) continue;
            const Vec3& way = gap.way;
            const float overlap = FrontSpacing - gap.distance;
            push += way * overlap;
            isPushedLeft |= way.x < -0.1f;
            isPushedRight |= way.x > 0.1f;
            if (overlap > deepest) {
                deepest = overlap;
                depthSide = gap.apart.z < 0 ? -1.0f : 1.0f;
            }
        }
        // Held between two of one row, who push it back and forth across it, it leaves the row into the depth.
        if (isPushedLeft && isPushedRight) push = Vec3(0, 0, depthSide * deepest);
        EaseBy(*mover, position, Shunning(push, position, isShunning ? &shunnedAt : nullptr), MaxSpeed * deltaTime);
    }
}

void FieldSpacing::KeepInView(std::span<CharaCore* const> side, float nearestZ) {
    for (CharaCore* chara : side) {
        if (!IsActiveAndAlive(chara)) continue;
        Object& object = chara->GetObject();
        if (const Vec3 position = object.Position(); position.z < nearestZ)
            object.SetPosition({position.x, position.y, nearestZ});
    }
}

}  // namespace loam
