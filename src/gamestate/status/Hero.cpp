#include "gamestate/status/Hero.h"

#include "framework/core/AppRes.h"
#include "framework/util/Saturate.h"

namespace loam {

namespace {

using AppRes::Str;

std::string FormatBasic(int base, Str name, int coefficient) {
    return AppRes::ToFormat(Str::format_status_basic, base, AppRes::ToTextNoBreak(name), coefficient);
}

}  // namespace

void Hero::SetPartyInfo(std::shared_ptr<PartyInfo> partyInfo) {
    m_PartyInfo = std::move(partyInfo);
    RefreshPartyBuff();
}

void Hero::RefreshPartyBuff() {
    if (!m_PartyInfo) return;
    m_PartyInfo->RecalcStatusSummary();
    m_PartyBuff = m_PartyInfo->statusSum.ScaledBy(Coefficients());
}

int Hero::GetDefense(int defense) const {
    return SaturatingAdd(defense, PercentOf(defense, SkillBuff().DefenseUpPercent));
}

BasicStatus Hero::Base() const {
    const DBMHero& h = *m_Hero;
    return {h.base_life, h.base_str, h.base_vit, h.base_int, h.base_men, h.base_agi, h.base_dex, h.base_luk};
}

BasicStatus Hero::Coefficients() const {
    const DBMHero& h = *m_Hero;
    return {h.coef_life, h.coef_str, h.coef_vit, h.coef_int, h.coef_men, h.coef_agi, h.coef_dex, h.coef_luk};
}

std::string Hero::FormatBasicLife() const {
    return FormatBasic(m_Hero->base_life, Str::status_life, m_Hero->coef_life);
}

std::string Hero::FormatBasicSTR() const {
    return FormatBasic(m_Hero->base_str, Str::status_str, m_Hero->coef_str);
}

std::string Hero::FormatBasicVIT() const {
    return FormatBasic(m_Hero->base_vit, Str::status_vit, m_Hero->coef_vit);
}

std::string Hero::FormatBasicINT() const {
    return FormatBasic(m_Hero->base_int, Str::status_int, m_Hero->coef_int);
}

std::string Hero::FormatBasicMEN() const {
    return FormatBasic(m_Hero->base_men, Str::status_men, m_Hero->coef_men);
}

std::string Hero::FormatBasicAGI() const {
    return FormatBasic(m_Hero->base_agi, Str::status_agi, m_Hero->coef_agi);
}

std::string Hero::FormatBasicDEX() const {
    return FormatBasic(m_Hero->base_dex, Str::status_dex, m_Hero->coef_dex);
}

std::string Hero::FormatBasicLUK() const {
    return FormatBasic(m_Hero->base_luk, Str::status_luk, m_Hero->coef_luk);
}

}  // namespace loam
