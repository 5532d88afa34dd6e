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
    if (!badge) return;
    badge->GetObject().SetActive(isVisible);
    ChangeEnable(IsInteractable());
}

void CharacterButton::SetSelectLock(bool isLocked) {
    if (imgLock) imgLock->GetObject().SetActive(isLocked);
    SetInteractable(!IsSelectLock());
}

// A chosen guard, and one that cannot be chosen with it, do not react either, but neither is locked: the first keeps
// its colours under its choice mark, and the second is dimmed by its lock mark. Only a button out of reach for no
// reason that it shows turns grey.
void CharacterButton::ChangeEnable(bool isEnabled) {
    MemberButton::ChangeEnable(isEnabled);
    const bool looksEnabled = isEnabled || IsBadgeVisible() || IsSelectLock();
    if (looksEnabled != isEnabled) ShowEnableLook(true);
    const GameSettings& settings = *GameSettings::Instance();
    if (Graphic* face = TargetGraphic()) face->SetColor(looksEnabled ? settings.UIColorNormal : settings.UIColorLocked);
}

void HeroButton::SetHero(std::shared_ptr<Hero> hero) {
    m_Hero = std::move(hero);
    pnlIcon->SetIcon(ResManager::Instance().GetHeroIcon(m_Hero->mHero()->icon_key));
    SetCaption(AppText::GetStr(m_Hero->mHero()->name_key));
}

}  // namespace loam
