#include "screens/home/camp/CampTabPanel.h"

#include "gamestate/status/Hero.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/common/PartyMemberButton.h"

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
    m_HeroStatus = hero.Status();
    pnlStatus->SetStatus(*m_HeroStatus);
}

void CampTabPanel::OnChangeLanguage(AppRes::Language) {
    if (m_HeroStatus) pnlStatus->SetStatus(*m_HeroStatus);
    RefreshParty();
}

void CampTabPanel::SetTutorialDisplay() {
    btnSwitchHero->SetVisible(TutorialManagerExtension::IsDone(TutorialStep::Shop));
    btnHeroSkill->SetVisible(TutorialManagerExtension::IsDone(TutorialStep::Talent));
}

PartyMemberButton* CampTabPanel::GuardToLevelUp(std::int64_t gold) const {
    // Also while the Camp's lesson is being prepared, before the two can be done.
    if (TutorialManagerExtension::IsDone(TutorialStep::Camp_LvUp) ||
        TutorialManagerExtension::IsDone(TutorialStep::Camp_Party))
        return nullptr;
    return pnlMembers->FirstToLevelUp(gold);
}

bool CampTabPanel::IsMergeLeft() const {
    return m_IsMergeable && TutorialManager::Instance().IsActLeft(TutorialStep::Camp_Merge);
}

void CampTabPanel::PointAtParty(std::int64_t gold) {
    using enum TutoUIPoint::ArrowDir;
    const TutorialManager& tutorial = TutorialManager::Instance();
    if (IsMergeLeft()) {
        Object& merge = btnMerge->GetObject();
        return tutorial.ShowFollowPointer(merge, Up, TutorialManager::OffsetBeside(merge, Up), {}, m_HandScale);
    }
    // Also once the party lesson has been told, until the party editor's lesson: a party popup closed before it is
    // reached there again, and so is one closed before a guard was dragged there.
    if (!TutorialManagerExtension::CanDone(TutorialStep::Camp_Party) &&
        !TutorialManagerExtension::CanDone(TutorialStep::Camp_MemberChange) &&
        !tutorial.IsActLeft(TutorialStep::Camp_MemberChange))
        return;
    // From above, onto the guard's name: the mains stand in the upper row, under the hero's figures, which take no tap.
    if (PartyMemberButton* guard = GuardToLevelUp(gold)) {
        Object& card = guard->GetObject();
        return tutorial.ShowFollowPointer(card, Down, TutorialManager::OffsetBeside(card, Down), {}, m_GuardHandScale);
    }
    // From below, small enough for the room above the tab bar, and at the button's picture, which stands over the
    // Shop tab: from above, the hand would lie over the figures of the party's lower row, and further right over the
    // Camp tab, which rises higher while it is chosen.
    Object& button = btnParty->GetObject();
    Vec3 offset = TutorialManager::OffsetBeside(button, Up);
    if (const Object* picture = button.Find("picture"))
        offset.x += button.InverseTransformPoint(Vec3(picture->WorldRect().Center(), 0)).x -
                    button.InverseTransformPoint(button.Position()).x;
    TutorialManager::Instance().ShowFollowPointer(button, Up, offset, {}, m_HandScale);
}

}  // namespace loam
