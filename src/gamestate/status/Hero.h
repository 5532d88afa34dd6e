// A hero that the player owns; shared and live. Its stats are its base values plus a share of its party's stats plus
// the talent buff. Both buffs are snapshots: they change only when they are set or refreshed.
#pragma once

#include <memory>
#include <string>

#include "database/master/DBMHero.h"
#include "database/player/DBTUser.h"
#include "framework/core/AppResKeys.h"
#include "gamestate/status/PartyInfo.h"

namespace loam {

class Hero : public AllyStatus {
public:
    Hero(RowPtr<DBMHero> mHero, RowPtr<DBTHero> tHero) : m_Hero(std::move(mHero)), t_hero(std::move(tHero)) {}

    const RowPtr<DBMHero>& mHero() const { return m_Hero; }
    const RowPtr<DBTHero>& tHero() const { return t_hero; }
    int HeroId() const { return m_Hero->hero_id; }

    // Without a party the old party buff stays.
    void SetPartyInfo(std::shared_ptr<PartyInfo> partyInfo);
    void RefreshPartyBuff();
    const BasicStatus& partyBuff() const { return m_PartyBuff; }
    void SetTalentBuff(const BasicStatus& talentBuff) { m_TalentBuff = talentBuff; }
    const BasicStatus& talentBuff() const { return m_TalentBuff; }

    BasicStatus Status() const override { return Base() + m_PartyBuff + m_TalentBuff; }
    float MoveSpeed() const override { return m_Hero->move_speed; }
    float AttackRange() const override { return m_Hero->attack_range; }
    float ShootRange() const override { return m_Hero->shot_range; }
    float SearchRange() const override { return m_Hero->action_range; }

    // For the hero screens: the values without any buff, and each stat's base value with its share of the party's.
    int BasicAttackPhysical() const { return Base().AttackPhysical(); }
    int BasicAttackMagical() const { return Base().AttackMagical(); }
    std::string FormatBasicLife() const { return FormatBasic(&BasicStatus::Life, AppRes::Str::status_life); }
    std::string FormatBasicSTR() const { return FormatBasic(&BasicStatus::STR, AppRes::Str::status_str); }
    std::string FormatBasicVIT() const { return FormatBasic(&BasicStatus::VIT, AppRes::Str::status_vit); }
    std::string FormatBasicINT() const { return FormatBasic(&BasicStatus::INT, AppRes::Str::status_int); }
    std::string FormatBasicMEN() const { return FormatBasic(&BasicStatus::MEN, AppRes::Str::status_men); }
    std::string FormatBasicAGI() const { return FormatBasic(&BasicStatus::AGI, AppRes::Str::status_agi); }
    std::string FormatBasicDEX() const { return FormatBasic(&BasicStatus::DEX, AppRes::Str::status_dex); }
    std::string FormatBasicLUK() const { return FormatBasic(&BasicStatus::LUK, AppRes::Str::status_luk); }

private:
    int GetDefense(int defense) const override;
    BasicStatus Base() const;
    BasicStatus Coefficients() const;
    std::string FormatBasic(int BasicStatus::*stat, AppRes::Str name) const;

    RowPtr<DBMHero> m_Hero;
    RowPtr<DBTHero> t_hero;
    std::shared_ptr<PartyInfo> m_PartyInfo;
    BasicStatus m_PartyBuff;
    BasicStatus m_TalentBuff;
};

}  // namespace loam
