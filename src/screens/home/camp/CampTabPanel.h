// The Camp page: the hero's figures and the current party, with each empty slot in its place.
#pragma once

#include <cstdint>

#include "framework/ui/UICaptionLabelPanel.h"
#include "framework/ui/UIControls.h"
#include "screens/home/PartySlots.h"

namespace loam {

class Hero;

class CampTabPanel : public UIAlphaPanel {
public:
    void SetHero(const Hero& hero);
    void SetPartyMembers(const PartyInfo::Members& members);
    void RefreshParty() { pnlMembers->RefreshStatus(); }
    void SetMergeable(bool isMergeable) { btnMerge->SetNoticeVisible(isMergeable); }
    // Shows the hero's buttons as far as the lessons have come.
    void SetTutorialDisplay();
    void OnChangeLanguage(AppRes::Language) { RefreshParty(); }

    Event<> onShowHeroSkill, onShowSwitchHero, onShowParty, onShowMerge;
    Event<std::int64_t> onShowMemberDetail;

    LOAM_FIELDS(UIAlphaPanel, btnParty, btnMerge, btnHeroSkill, btnSwitchHero, pnlAttackPhysical, pnlAttackMagical,
                pnlLife, pnlSTR, pnlVIT, pnlINT, pnlMEN, pnlAGI, pnlDEX, pnlLUK, scrParty, pnlMembers)

protected:
    void Started() override;

private:
    Handle<UISoundButton> btnParty, btnHeroSkill, btnSwitchHero;
    Handle<NoticeButton> btnMerge;
    Handle<UICaptionLabelPanel> pnlAttackPhysical, pnlAttackMagical;
    Handle<UICaptionLabelPanel> pnlLife, pnlSTR, pnlVIT, pnlINT, pnlMEN, pnlAGI, pnlDEX, pnlLUK;
    Handle<UIScrollRect> scrParty;
    Handle<PartySlots> pnlMembers;
};

}  // namespace loam
