#include "screens/home/camp/CampTabPanel.h"

#include "gamestate/status/Hero.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

LOAM_REGISTER(CampTabPanel);

void CampTabPanel::Started() {
    btnHeroSkill->onClick.Add(*this, std::cref(onShowHeroSkill));
    btnSwitchHero->onClick.Add(*this, std::cref(onShowSwitchHero));
    btnParty->onClick.Add(*this, std::cref(onShowParty));
    btnMerge->onClick.Add(*this, std::cref(onShowMerge));
    pnlMembers->onClickMember.Add(*this, std::cref(onShowMemberDetail));
}

void CampTabPanel::SetHero(const Hero& hero) {
    const std::pair<UICaptionLabelPanel*, int> figures[] = {
        {pnlAttackPhysical, hero.AttackPhysical()},
        {pnlAttackMagical, hero.AttackMagical()},
        {pnlLife, hero.LifeMax()},
        {pnlSTR, hero.StatusSTR()},
        {pnlVIT, hero.StatusVIT()},
        {pnlINT, hero.StatusINT()},
        {pnlMEN, hero.StatusMEN()},
        {pnlAGI, hero.StatusAGI()},
        {pnlDEX, hero.StatusDEX()},
        {pnlLUK, hero.StatusLUK()},
    };
    for (const auto& [panel, value] : figures) panel->SetLabel(AppRes::ToFormat(AppRes::Str::format_number, value));
}

void CampTabPanel::SetPartyMembers(const PartyInfo::Members& members) {
    pnlMembers->SetMembers(members);
    scrParty->ScrollToTop();
}

void CampTabPanel::SetTutorialDisplay() {
    btnSwitchHero->SetVisible(TutorialManagerExtension::IsDone(TutorialStep::Shop));
    btnHeroSkill->SetVisible(TutorialManagerExtension::IsDone(TutorialStep::Talent));
}

}  // namespace loam
