// One guard of the roster. The record is shared and live: the character model hands it every new row, and it stays
// readable for whoever holds it after the guard has retired. It never writes the database.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "database/master/DBMItem.h"
#include "database/player/DBTCharacter.h"
#include "gamestate/info/SkillInfo.h"
#include "gamestate/status/AllyStatus.h"

namespace loam {

class Member : public AllyStatus {
public:
    using EquipSlot = DBTCharacter::EquipSlot;

    Event<> onLevelUp;
    Event<> onRefreshEquipment;

    Member(RowPtr<DBMCharacter> mChara, RowPtr<DBTCharacter> tChara)
        : m_character(std::move(mChara)), t_character(std::move(tChara)) {}

    void SetCharacter(RowPtr<DBTCharacter> tChara) { t_character = std::move(tChara); }
    const RowPtr<DBMCharacter>& mCharacter() const { return m_character; }
    const RowPtr<DBTCharacter>& tCharacter() const { return t_character; }
    std::int64_t CharacterUId() const { return t_character->character_uid; }

    // The guard's slot in the current party, from 1; 0 outside it.
    int PartyMemberNo() const { return m_PartyMemberNo; }
    void SetPartyMember(int no) { m_PartyMemberNo = no; }
    void UnsetPartyMember() { m_PartyMemberNo = 0; }
    bool IsPartyMember() const { return m_PartyMemberNo > 0; }
    bool IsMainMember() const;

    // Whether the other guard is of the same character and rarity.
    bool IsMergeable(const std::shared_ptr<Member>& other) const;
    bool CanMerge() const;

    int Level() const;
    int MaxLevel() const { return GetMaxLevelByRarity(t_character->rarity); }
    static int GetMaxLevelByRarity(int rarity);
    bool CanLevelUp() const { return Level() < MaxLevel() && t_character->exp >= GetNextExp(); }
    // 0 at the guard's highest level.
    int GetNextExp() const;
    // The experience that leads from the present level to the highest.
    int GetLimitExp() const { return GetLevelUpExp(MaxLevel() - Level()); }
    // Above 1 when the pool holds more than the next level needs. With no next level there is no way to show, and the
    // gauge is empty, as a stage's result shows it.
    float GetNextExpGaugeFill(int addExp) const;
    int GetLevelUpCost(int upLevels) const;
    int GetLevelUpExp(int upLevels) const;

    // The stats at any level, equipment included.
    BasicStatus Preview(int lv) const;
    int PreviewLife(int lv) const { return Preview(lv).Life; }
    int PreviewSTR(int lv) const { return Preview(lv).STR; }
    int PreviewVIT(int lv) const { return Preview(lv).VIT; }
    int PreviewINT(int lv) const { return Preview(lv).INT; }
    int PreviewMEN(int lv) const { return Preview(lv).MEN; }
    int PreviewAGI(int lv) const { return Preview(lv).AGI; }
    int PreviewDEX(int lv) const { return Preview(lv).DEX; }
    int PreviewLUK(int lv) const { return Preview(lv).LUK; }
    int GetAttackPhysical(int lv) const { return Preview(lv).AttackPhysical(); }
    int GetAttackMagical(int lv) const { return Preview(lv).AttackMagical(); }
    int GetDefensePhysical(int lv) const { return Preview(lv).DefensePhysical(); }
    int GetDefenseMagical(int lv) const { return Preview(lv).DefenseMagical(); }

    BasicStatus Status() const override { return Preview(Level()); }
    float MoveSpeed() const override { return m_character->GetMove(Level()); }
    float AttackRange() const override { return m_character->attack_range; }
    float ShootRange() const override { return m_character->shot_range; }
    float SearchRange() const override { return m_character->action_range; }
    // Kills outright or inflicts bad states, as the buffs say. Bosses and elites are immune to both.
    Hit OnExtendAttack(IHitTarget& target, int damage, DamageState state) const override;

    // A percentage, not a factor.
    float DamageBuffRate() const { return static_cast<float>(SkillBuff().DamageUpPercent); }
    float CoolTimeScale() const { return (SkillBuff().CoolTimeDownPercent + 100.f) / 100; }

    // Every skill of the character, whatever its level.
    const std::vector<SkillInfo>& GetSkillInfos() const;

    const RowPtr<DBMItem>& EquipMain() const { return m_EquipMain; }
    const RowPtr<DBMItem>& EquipSub() const { return m_EquipSub; }
    RowPtr<DBMItem> GetEquipItem(EquipSlot slot) const;
    void SetEquipItem(RowPtr<DBMItem> mItem, EquipSlot slot);
    void UnsetEquipItem(EquipSlot slot) { SetEquipItem(nullptr, slot); }

private:
    RowPtr<DBMCharacter> m_character;
    RowPtr<DBTCharacter> t_character;
    int m_PartyMemberNo = 0;
    mutable std::optional<std::vector<SkillInfo>> m_Skills;
    RowPtr<DBMItem> m_EquipMain;
    RowPtr<DBMItem> m_EquipSub;
};

using MemberList = std::vector<std::shared_ptr<Member>>;

}  // namespace loam
