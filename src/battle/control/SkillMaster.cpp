/*
 * Turns skill points into offers and chosen skills into repeated volleys. Points fill a gauge that
 * empties itself when full, and the caller then asks for a pick. Picks are copies, so a choice is
 * counted back on the cached skill, where the next pick sees it. Periodic attacks are kept in a
 * list that OnUpdate runs down, and firing needs a current GameMaster for its targets and bullets.
 */
#include "battle/control/SkillMaster.h"

#include "battle/control/GameMaster.h"
#include "battle/weapons/BulletManager.h"
#include "framework/util/Saturate.h"
#include "framework/util/XORandom.h"

namespace loam {

bool SkillMaster::OnGetSkillPoint(int skillPoint, const std::function<void(int)>& onGet) {
    // What goes beyond the maximum is lost: 90 plus 25 is reported as 100, and the gauge restarts
    // at 0, not 15.
    m_SkillPointNow = std::clamp(m_SkillPointNow + skillPoint, 0, SkillGaugeMax);
    onGet(m_SkillPointNow);
    if (m_SkillPointNow < SkillGaugeMax) return false;
    m_SkillPointNow = 0;
    return true;
}

std::vector<SkillInfo> SkillMaster::PickupSkills() {
    if (m_SkillCache.empty() || m_SkillComplements.empty()) return {};
    std::vector<SkillInfo> selectable;
    std::ranges::copy_if(m_SkillCache, std::back_inserter(selectable), &SkillInfo::CanSelect);
    if (selectable.size() < MaxPickupSkills) {
        // Shuffled before the gaps are filled, so that the same complements don't always come
        // first.
        XORShuffle(m_SkillComplements);
        for (const SkillInfo& complement : m_SkillComplements)
            if (selectable.size() < MaxPickupSkills) selectable.push_back(complement);
    }
    XORShuffle(selectable);

    std::vector<SkillInfo> offers;
    // The remainder repeats offers when fewer than three exist: two skills A and B give A, B, A.
    for (size_t i = 0; i < MaxPickupSkills && !selectable.empty(); ++i)
        offers.push_back(selectable[i % selectable.size()]);
    return offers;
}

void SkillMaster::UseSkill(const SkillInfo& skill) {
    // A complement that isn't in the cache isn't counted.
    if (const auto found = std::ranges::find(m_SkillCache, skill); found != m_SkillCache.end()) ++found->useCount;
}

void SkillMaster::ApplySkill(RowPtr<DBMSkill> skill, std::shared_ptr<ICharacterStatus> charaStatus) {
    if (!skill || !charaStatus) return;
    if (const GameMaster* master = GameMaster::Current(); master && skill->prefab_id > 0)
        BulletManager::Instance().InitBullet(skill->prefab_id, &master->BulletRoot());
    m_SkillAttacks.push_back({std::move(skill), std::move(charaStatus)});
}

void SkillMaster::OnUpdate(float deltaTime) {
    const GameMaster* master = GameMaster::Current();
    if (!master) return;
    for (SkillAttack& attack : m_SkillAttacks)
        if (attack.OnUpdate(deltaTime)) attack.Fire(*master);
}

bool SkillMaster::SkillAttack::OnUpdate(float deltaTime) {
    restTime -= deltaTime;
    if (restTime > 0) return false;
    // Adding keeps the overshoot: 0.1 left, a step of 0.3 and a period of 2 leave 1.8. An update
    // yields at most one volley, however long it was.
    restTime += skill->timeVal();
    return true;
}

void SkillMaster::SkillAttack::Fire(const GameMaster& master) const {
    std::vector<CharaCore*> targets = master.GetEnemiesInRange(Vec3(0), RangeBattleField);
    for (int i = 0; i < skill->ival2; ++i) {
        // Each bullet picks its own target, so several may hit the same one. It starts at the
        // target's place with the height set to 0, or at the origin when there are no targets.
        const Vec3 point = targets.empty() ? Vec3(0) : PickXORandom(targets)->GetObject().Position() * Vec3(1, 0, 1);
        Bullet* bullet = BulletManager::Instance().GetBullet(skill->prefab_id, &master.BulletRoot());
        if (!bullet) continue;
        const int power = PercentOf(bullet->PowerOf(*charaStatus), skill->percent());
        bullet->Arm(CharaCore::Belong::PlayerSide, 1).Shot(charaStatus, power, 0, point, Vec3(0), 0, 0);
    }
}

}  // namespace loam
