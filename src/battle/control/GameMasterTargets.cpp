// The characters' questions about one another and about the route.
#include "battle/chara/EnemyAction.h"
#include "battle/control/EnemyMaster.h"
#include "battle/control/GameMaster.h"
#include "battle/stage/StageRoots.h"
#include "framework/util/XORandom.h"

namespace loam {

namespace {

// The route's jitter at its first and its last point.
constexpr float RangeMax = 2, RangeMin = 1;

// Measured from the body of one to the hit point of the other, so swapping the arguments can
// change the result.
float Distance(const CharaCore& chara, const CharaCore& target) {
    return glm::distance(chara.positionBody(), target.positionHit());
}

// A negative range means no limit. The check for a living target comes first, since Distance needs
// a real one.
bool IsInRange(const CharaCore& chara, const CharaCore* target, float range) {
    return IsActiveAndAlive(target) && (range < 0 || Distance(chara, *target) <= range);
}

// An enemy has the hero among its targets already, and considers it once more after them all.
std::vector<CharaCore*> Candidates(const GameMaster& master, const CharaCore& chara) {
    const GameMaster::CharaList& targets = master.GetTargets(chara);
    std::vector<CharaCore*> candidates(targets.begin(), targets.end());
    // GetHero may give null here. Both users of this list pass it through IsInRange, which drops
    // null.
    if (chara.IsEnemySide()) candidates.push_back(master.GetHero());
    return candidates;
}

std::vector<CharaCore*> CandidatesInRange(const GameMaster& master, const CharaCore& chara, float range) {
    std::vector<CharaCore*> candidates = Candidates(master, chara);
    std::erase_if(candidates, [&](const CharaCore* target) { return !IsInRange(chara, target, range); });
    return candidates;
}

// Of equals, the last.
template <class IsBetter>
CharaCore* BestByDistance(const CharaCore& chara, const std::vector<CharaCore*>& candidates, IsBetter isBetter) {
    // The search runs backwards and keeps the first of equals, which is the last in list order.
    // With std::greater the same search finds the farthest. The candidates must be filtered
    // already, as Distance dereferences them.
    const auto best = std::ranges::min_element(candidates.rbegin(), candidates.rend(), isBetter,
                                               [&](const CharaCore* target) { return Distance(chara, *target); });
    return best == candidates.rend() ? nullptr : *best;
}

}  // namespace

const GameMaster::CharaList& GameMaster::GetTargets(const CharaCore& chara) const {
    // Static, because the method returns a reference that must outlive the call.
    static const CharaList none;
    if (chara.IsEnemySide()) return m_Guards;
    return chara.IsPlayerSide() && m_EnemyMaster ? m_EnemyMaster->Enemies() : none;
}

// Null while the hero is down, although m_Hero may still be set; TryLesson tells the two states
// apart by this.
CharaCore* GameMaster::GetHero() const {
    return IsActiveAndAlive(m_Hero) ? m_Hero.Get() : nullptr;
}

CharaCore* GameMaster::GetRandomTarget(const CharaCore& chara, float range) const {
    const std::vector<CharaCore*> candidates = Candidates(*this, chara);
    const int count = static_cast<int>(candidates.size());
    // One random start, then a walk around the ring until a target fits: with 4 candidates and a
    // start of 3 the order is 3, 0, 1, 2. An empty list skips the loop, so the remainder by zero
    // isn't reached.
    const int start = XORandom::RandRange(0, count);
    for (int i = 0; i < count; ++i)
        if (CharaCore* target = candidates[(start + i) % count]; IsInRange(chara, target, range)) return target;
    return nullptr;
}

CharaCore* GameMaster::GetNearTarget(const CharaCore& chara, float range, bool isHeroPrioritize) const {
    const std::vector<CharaCore*> candidates = CandidatesInRange(*this, chara, range);
    if (isHeroPrioritize) {
        // For an enemy the hero comes first. For the player's side it is the first elite in list
        // order, which need not be the nearest.
        for (CharaCore* target : candidates)
            if (chara.IsEnemySide() ? target == m_Hero : EnemyMaster::IsElite(target)) return target;
    }
    return BestByDistance(chara, candidates, std::less());
}

CharaCore* GameMaster::GetFarTarget(const CharaCore& chara, float range) const {
    return BestByDistance(chara, CandidatesInRange(*this, chara, range), std::greater());
}

std::vector<CharaCore*> GameMaster::GetNearTargets(const CharaCore& chara, float range) const {
    // Unlike in the other searches, a negative range gives an empty list here, not all targets.
    return range < 0 ? std::vector<CharaCore*>() : CandidatesInRange(*this, chara, range);
}

std::vector<CharaCore*> GameMaster::GetEnemiesInRange(const Vec3& center, float range) const {
    std::vector<CharaCore*> enemies;
    if (!m_EnemyMaster) return enemies;
    // Measures from a fixed point instead of a character, with a negative range again meaning no
    // limit.
    for (CharaCore* enemy : m_EnemyMaster->Enemies())
        if (IsActiveAndAlive(enemy) && (range < 0 || glm::distance(center, enemy->positionHit()) <= range))
            enemies.push_back(enemy);
    return enemies;
}

std::vector<Vec3> GameMaster::GetEnemyRoute(float blur) const {
    std::vector<Vec3> route = m_PlayStage ? m_PlayStage->EnemyRoute() : std::vector<Vec3>();
    const int last = static_cast<int>(route.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // The jitter shrinks along the route: with 5 points the amplitude is 2 at the first, 1.5
        // at the third and 1 at the last. The max avoids a division by zero for a single point,
        // which gets 1.
        const float amplitude = Lerp(RangeMin, RangeMax, static_cast<float>(last - i) / std::max(last, 1));
        // A blur of 0 leaves x and z as the stage gave them; the height is flattened to 0 in any
        // case.
        route[i].x += blur * XORandom::RandRange(-amplitude, amplitude);
        route[i].y = 0;
        route[i].z += blur * XORandom::RandRange(-amplitude, amplitude);
    }
    return route;
}

}  // namespace loam
