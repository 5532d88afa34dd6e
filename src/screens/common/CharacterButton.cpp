/*
 * Draws a guard or hero from the shared record that the button holds. For a guard, setting the
 * record, a refresh and a change of language all lead to the virtual ShowMember, so a subclass
 * adds its own parts there. The lock of a CharacterButton has no flag of its own: the mark's
 * active state is the state.
 */
#include "screens/common/CharacterButton.h"

#include "framework/core/AppText.h"
#include "framework/core/GameSettings.h"
#include "framework/core/ResManager.h"
#include "screens/common/GuardLooks.h"

namespace loam {

LOAM_REGISTER(CharacterButton);
LOAM_REGISTER(HeroButton);

void MemberButton::SetMember(std::shared_ptr<Member> member) {
    m_Member = std::move(member);
    // A null guard is stored too, but what was drawn before stays.
    RefreshStatus();
}

void MemberButton::RefreshStatus() {
    if (m_Member) ShowMember(*m_Member);
}

void MemberButton::ShowMember(const Member& member) {
    SetCaption(AppText::GetStr(member.mCharacter()->name_key));
    if (pnlIcon) ShowPortrait(*pnlIcon, member);
    ShowKind(imgKindIcon, *member.mCharacter());
}

void CharacterButton::SetBadgeVisible(bool isVisible) {
    if (badge) badge->GetObject().SetActive(isVisible);
}

void CharacterButton::SetSelectLock(bool isLocked) {
    if (imgLock) imgLock->GetObject().SetActive(isLocked);
    // Read back from the mark, not from the argument, so a button without a lock image counts as
    // unlocked.
    SetInteractable(!IsSelectLock());
}

void CharacterButton::ChangeEnable(bool isEnabled) {
    MemberButton::ChangeEnable(isEnabled);
    const GameSettings& settings = *GameSettings::Instance();
    if (Graphic* face = TargetGraphic()) face->SetColor(isEnabled ? settings.UIColorNormal : settings.UIColorLocked);
}

// Needs a hero and an icon panel, as neither is checked.
void HeroButton::SetHero(std::shared_ptr<Hero> hero) {
    m_Hero = std::move(hero);
    pnlIcon->SetIcon(ResManager::Instance().GetHeroIcon(m_Hero->mHero()->icon_key));
    SetCaption(AppText::GetStr(m_Hero->mHero()->name_key));
}

}  // namespace loam
