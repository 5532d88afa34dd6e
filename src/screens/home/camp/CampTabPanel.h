// The Camp page: the hero's figures and the current party, with each empty slot in its place.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/core/AppRes.h"
#include "gamestate/status/BasicStatus.h"
#include "screens/common/StatusPanel.h"
#include "screens/home/PartySlots.h"

namespace loam {

class Hero;

class CampTabPanel : public UIAlphaPanel {
public:
    void SetHero(const Hero& hero);
    void SetPartyMembers(const PartyInfo::Members& members) { pnlMembers->SetMembers(members); }
    void RefreshParty() { pnlMembers->RefreshStatus(); }
    void SetMergeable(bool isMergeable) {
        m_IsMergeable = isMergeable;
        btnMerge->SetNoticeVisible(isMergeable);
    }
    // The merge that its lesson asked for was left by closing the popup, and two guards can still be merged.
    bool IsMergeLeft() const;
    // The column of the hero buttons, which the home puts away under a popup.
    void SetVisibleFeatures(bool isVisible) {
        if (features) features->SetActive(isVisible);
    }
    // Shows the hero's buttons as far as the lessons have come.
    void SetTutorialDisplay();
    // Once the Camp's lesson is done, and until the party editor's: the hand at Party, as the lesson ends by asking for
    // it, and again when the party popup closes before its editor is reached or before a guard is dragged there. Before
    // that, while the level-up lesson is to come, the hand at a main guard who can be levelled up with the gold, as the
    // Camp's lesson first asks, also when the guard's page was closed before a level was bought. The hand at Merge
    // while the merge that its lesson asked for is left.
    void PointAtParty(std::int64_t gold);
    // The main guard whom the Camp's lesson asks to level up first, or null when it asks for Party.
    PartyMemberButton* GuardToLevelUp(std::int64_t gold) const;
    // The figures are written again with the new language's marks.
    void OnChangeLanguage(AppRes::Language);

    Event<> onShowHeroSkill, onShowSwitchHero, onShowParty, onShowMerge;
    Event<std::int64_t> onShowMemberDetail;

    // `handScale` is that of the hand at Party, which stands in the room above the tab bar, and `guardHandScale` that
    // of the hand at a guard, which stands in the last row of the hero's figures and leaves the row above it whole.
    LOAM_FIELDS(UIAlphaPanel, btnParty, btnMerge, btnHeroSkill, btnSwitchHero, pnlStatus, pnlMembers, features,
                m_HandScale, m_GuardHandScale)

protected:
    void Started() override;

private:
    Handle<UISoundButton> btnParty, btnHeroSkill, btnSwitchHero;
    Handle<NoticeButton> btnMerge;
    Handle<StatusPanel> pnlStatus;
    Handle<PartySlots> pnlMembers;
    Handle<Object> features;
    float m_HandScale = 1, m_GuardHandScale = 1;
    bool m_IsMergeable = false;
    // What the hero's figures show, kept to be written again in another language.
    std::optional<BasicStatus> m_HeroStatus;
};

}  // namespace loam
