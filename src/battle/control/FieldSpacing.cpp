#include "battle/control/FieldSpacing.h"

#include <cmath>
#include <vector>

#include "battle/chara/CharaAnimator.h"
#include "battle/chara/CharaCondition.h"
#include "battle/chara/CharaCore.h"
#include "engine/scene/Object.h"

namespace loam {
namespace {

struct Fighter {
    CharaCore* chara;
    Vec3 position, push{0};
    bool isMovable;
};

// One who swings stands its ground: it has found its place within reach, and the others go round it.
bool IsMovable(const CharaCore& chara, const CharaCore* fixed) {
    const CharaCondition* condition = chara.charaCondition();
    const CharaAnimator* animator = chara.charaAnimator();
    return &chara != fixed && !(condition && condition->IsBadState_Paralysis()) &&
           !(animator && animator->IsPlaying(CharaAnimator::StateAttack));
}

}  // namespace

void FieldSpacing::KeepApart(std::span<CharaCore* const> side, const CharaCore* fixed, float spacing, float deltaTime,
                             const CharaCore* shunned) {
    if (deltaTime <= 0) return;
    std::vector<Fighter> fighters;
    fighters.reserve(side.size());
    for (CharaCore* chara : side)
        if (IsActiveAndAlive(chara))
            fighters.push_back({chara, chara->GetObject().Position(), {}, IsMovable(*chara, fixed)});

    for (size_t i = 0; i < fighters.size(); ++i) {
        for (size_t j = i + 1; j < fighters.size(); ++j) {
            Fighter& first = fighters[i];
            Fighter& second = fighters[j];
            if (!first.isMovable && !second.isMovable) continue;
            // Apart as the camera shows them: a step into the depth parts two figures on the screen by less than a
            // step across does, so two in one line into the depth part further than two side by side.
            Vec3 apart = second.position - first.position;
            apart.y = 0;
            const float distance = std::hypot(apart.x, apart.z * DepthWeight);
            if (distance >= spacing) continue;
            const float length = glm::length(apart);
            const Vec3 way = length > 1e-4f ? apart / length : Vec3(0, 0, 1);
            const float overlap = spacing - distance;
            const float share = first.isMovable && second.isMovable ? 0.5f : 1.0f;
            if (first.isMovable) first.push -= way * overlap * share;
            if (second.isMovable) second.push += way * overlap * share;
        }
    }

    const bool isShunning = shunned && IsActiveAndAlive(shunned);
    const Vec3 shunnedAt = isShunning ? shunned->GetObject().Position() : Vec3(0);
    const float most = MaxSpeed * deltaTime;
    for (Fighter& fighter : fighters) {
        if (isShunning) {
            Vec3 toward = shunnedAt - fighter.position;
            toward.y = 0;
            const float distance = glm::length(toward);
            if (distance > 1e-4f) {
                toward /= distance;
                if (const float nearer = glm::dot(fighter.push, toward); nearer > 0) fighter.push -= toward * nearer;
            }
        }
        const float length = glm::length(fighter.push);
        if (length <= 1e-6f) continue;
        const Vec3 step = length > most ? fighter.push * (most / length) : fighter.push;
        fighter.chara->GetObject().SetPosition(fighter.position + step);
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
