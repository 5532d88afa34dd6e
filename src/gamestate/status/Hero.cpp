/*
 * Works out a hero's stats from its master row and its party. SetPartyInfo stores the party and
 * RefreshPartyBuff takes a snapshot of its share, so a later change in the party shows only after
 * another refresh.
 */
#include "gamestate/status/Hero.h"

#include "framework/core/AppRes.h"
#include "framework/util/Saturate.h"

namespace loam {

void Hero::SetPartyInfo(std::shared_ptr<PartyInfo> partyInfo) {
    m_PartyInfo = std::move(partyInfo);
    RefreshPartyBuff();
}

void Hero::RefreshPartyBuff() {
    if (!m_PartyInfo) return;
    // The summary must be recalculated first, or the buff would be scaled from old party totals.
    m_PartyInfo->RecalcStatusSummary();
    // The coefficients are percentages: a party STR of 200 with a coefficient of 15 adds 30.
    m_PartyBuff = m_PartyInfo->statusSum.ScaledBy(Coefficients());
}

int Hero::GetDefense(int defense) const {
    // A defence of 200 with 25 percent gives 250.
    return SaturatingAdd(defense, PercentOf(defense, SkillBuff().DefenseUpPercent));
}

BasicStatus Hero::Base() const {
    const DBMHero& h = *m_Hero;
    // The values are matched by position, so their order must follow the fields of BasicStatus.
    return {h.base_life, h.base_str, h.base_vit, h.base_int, h.base_men, h.base_agi, h.base_dex, h.base_luk};
}

BasicStatus Hero::Coefficients() const {
    const DBMHero& h = *m_Hero;
    return {h.coef_life, h.coef_str, h.coef_vit, h.coef_int, h.coef_men, h.coef_agi, h.coef_dex, h.coef_luk};
}

std::string Hero::FormatBasic(int BasicStatus::*stat, AppRes::Str name) const {
    return AppRes::ToFormat(AppRes::Str::format_status_basic, Base().*stat, AppRes::ToTextNoBreak(name),
                            Coefficients().*stat);
}

}  // namespace loam
