/*
 * Answers for one guard: its level and experience, its stats with equipment, what its hits do and
 * which skills it has. Level limits the stored level to what the rarity allows, and the experience
 * and cost methods start from that limited value. Stats are built from the level's base values
 * plus the bonuses of two equipment slots, and the buffs gathered in battle decide what
 * OnExtendAttack adds to a hit.
 */
#include "gamestate/status/Member.h"

#include <algorithm>

#include "framework/util/XORandom.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/SkillModel.h"

namespace loam {

namespace {

// An empty slot gives zeros. Otherwise the item works out each bonus from the matching base stat.
BasicStatus BonusOf(const RowPtr<DBMItem>& item, const BasicStatus& base) {
    if (!item) return {};
    return {item->GetLife(base.Life), item->GetSTR(base.STR), item->GetVIT(base.VIT), item->GetINT(base.INT),
            item->GetMEN(base.MEN),   item->GetAGI(base.AGI), item->GetDEX(base.DEX), item->GetLUK(base.LUK)};
}

}  // namespace

bool Member::IsMainMember() const {
    return IsPartyMember() && m_PartyMemberNo <= DBTParty::MainMembers;
}

bool Member::IsMergeable(const std::shared_ptr<Member>& other) const {
    return other && other->t_character->character_id == t_character->character_id &&
           other->t_character->rarity == t_character->rarity;
}

bool Member::CanMerge() const {
    return t_character->characterRarity() < DBMCharacter::Rarity::Legendary;
}

int Member::Level() const {
    // A stored level of 0 or less counts as 1, and one above the limit is cut: 60 with a limit of
    // 50 reads as 50.
    return t_character->lv <= 0 ? 1 : std::min(t_character->lv, MaxLevel());
}

int Member::GetMaxLevelByRarity(int rarity) {
    const CharacterModel& model = CharacterModel::Instance();
    // The lower limit wins, so a rarity cannot lead past the end of the level table.
    return std::min(model.GetMaxLevelByRarity(rarity), model.GetMaxLevel());
}

// A guard at its rarity's highest level has none above it, though the level table goes on for guards of a higher
// rarity.
int Member::GetNextExp() const {
    return Level() < MaxLevel() ? CharacterModel::Instance().GetNextExp(Level()) : 0;
}

float Member::GetNextExpGaugeFill(int addExp) const {
    const int next = GetNextExp();
    // Adding in 64 bits keeps a large addExp from overflowing. The result is not capped at 1: 80
    // held plus 50 added, with 100 needed, gives 1.3. At the highest level it is 0.
    return next > 0 ? static_cast<float>(std::int64_t{addExp} + t_character->exp) / static_cast<float>(next) : 0;
}

int Member::GetLevelUpCost(int upLevels) const {
    return CharacterModel::Instance().GetLevelUpCost(Level(), upLevels);
}

int Member::GetLevelUpExp(int upLevels) const {
    return CharacterModel::Instance().GetLevelUpExp(Level(), upLevels);
}

BasicStatus Member::Preview(int lv) const {
    const BasicStatus base = BasicStatus::AtLevel(*m_character, lv);
    // Both bonuses start from the bare base, so one item does not raise the bonus of the other.
    return base + BonusOf(m_EquipMain, base) + BonusOf(m_EquipSub, base);
}

Hit Member::OnExtendAttack(IHitTarget& target, int damage, DamageState state) const {
    // A hit without damage, or on a boss or elite, passes unchanged: it can neither kill outright
    // nor inflict a state.
    if (damage <= 0 || target.IsBossOrElite()) return {damage, state};
    const BuffState& buff = SkillBuff();
    // A successful roll replaces the damage with the target's whole remaining life and returns
    // early, so no states are inflicted on it. Without a chance no random number is drawn.
    if (buff.DeathAttackPercent > 0 && XORandom::RandRange(0, 100) < buff.DeathAttackPercent)
        return {target.CurrentLife(), DamageState::Death};
    for (const BuffState::BadParam& bad : buff.InfictBadState)
        target.ApplyBadState(bad.state, bad.time, bad.span, bad.percent);
    return {damage, state};
}

const std::vector<SkillInfo>& Member::GetSkillInfos() const {
    // Looked up on the first request and kept, so later calls return the same list.
    if (!m_Skills) m_Skills = SkillModel::Instance().GetSkillInfosByCharacterId(m_character->character_id);
    return *m_Skills;
}

RowPtr<DBMItem> Member::GetEquipItem(EquipSlot slot) const {
    if (slot == EquipSlot::EquipMain) return m_EquipMain;
    return slot == EquipSlot::EquipSub ? m_EquipSub : nullptr;
}

void Member::SetEquipItem(RowPtr<DBMItem> mItem, EquipSlot slot) {
    if (slot == EquipSlot::EquipMain)
        m_EquipMain = std::move(mItem);
    else if (slot == EquipSlot::EquipSub)
        m_EquipSub = std::move(mItem);
    // Raised after the slot has changed, so that listeners read the new item. It is raised even
    // for a slot that is neither main nor sub, where nothing was stored.
    onRefreshEquipment();
}

}  // namespace loam
