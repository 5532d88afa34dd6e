/*
 * Equips a guard from its member record, scales its stats by rank and times its return after a
 * fall. The rank may be set before the member: it is stored, and InitializeByStatus applies its
 * colour once record and core are both there.
 */
#include "battle/chara/GuardAction.h"

#include "battle/chara/RankColor.h"
#include "framework/util/Saturate.h"
#include "gamestate/status/Member.h"

namespace loam {

LOAM_REGISTER(GuardAction);

void GuardAction::SetMember(std::shared_ptr<Member> member) {
    m_Member = std::move(member);
    InitializeOnce();
}

void GuardAction::InitializeByStatus() {
    if (const auto& main = m_Member->EquipMain(); main && main->IsWeapon()) SetRightEquipment(main->prefab_id);
    if (const auto& sub = m_Member->EquipSub(); sub && (sub->IsWeapon() || sub->IsShield()))
        SetLeftEquipment(sub->prefab_id);
    SetCharacterAIById(m_Member->mCharacter()->ai_id);
    SetRank(m_UnitRank);
}

void GuardAction::SetRank(int rank) {
    m_UnitRank = rank;
    if (m_Member) SetRankColor(rank, m_Member->mCharacter()->character_kind);
}

void GuardAction::SetRankColor(int rank, int kind) {
    if (CharaRenderer* renderer = charaCore() ? charaCore()->charaRenderer() : nullptr)
        renderer->SetChangeMaskedColor(RankColor(rank, kind));
}

int GuardAction::GetStateWithRank(int baseStat) const {
    // Rank 3 adds (3 - 1) * 20 = 40 percent, so a base of 50 gives 70; rank 1 adds nothing.
    return SaturatingAdd(baseStat, PercentOf(baseStat, (m_UnitRank - 1) * RankStatePercent));
}

std::shared_ptr<const ICharacterStatus> GuardAction::charaStatus() const {
    return m_Member;
}

const AllyStatus* GuardAction::allyStatus() const {
    return m_Member.get();
}

float GuardAction::DamageBuffRate() const {
    return m_Member ? m_Member->DamageBuffRate() : 0;
}

float GuardAction::CoolTimeScale() const {
    return m_Member ? m_Member->CoolTimeScale() : 1;
}

void GuardAction::OnUpdate(float deltaTime) {
    AllyAction::OnUpdate(deltaTime);
    // OnDown starts the count at 5 s. Once run out it stays at or below 0, so Recover is not
    // called again while the guard, still without life, is getting up. A guard revived earlier
    // stops counting, and its next fall starts afresh.
    if (m_TimeRecover <= 0 || charaCore()->IsAlive()) return;
    m_TimeRecover -= deltaTime;
    if (m_TimeRecover <= 0) Recover();
}

}  // namespace loam
