// Buttons that show a live guard or hero. They keep the record alive, never change it, and read it again only when
// asked to.
#pragma once

#include "framework/ui/UISoundButton.h"
#include "framework/ui/UIView.h"
#include "gamestate/status/Hero.h"
#include "gamestate/status/Member.h"
#include "gamestate/ui/IconPanel.h"

namespace loam {

// A guard's name, portrait, level, rarity and kind.
class MemberButton : public UISoundButton, public ILocale {
public:
    const std::shared_ptr<Member>& member() const { return m_Member; }
    void SetMember(std::shared_ptr<Member> member);
    // Does nothing without a guard.
    void RefreshStatus();
    void OnChangeLanguage(AppRes::Language) override { RefreshStatus(); }

    LOAM_FIELDS(UISoundButton, pnlIcon, imgKindIcon)

protected:
    virtual void ShowMember(const Member& member);

private:
    Handle<IconPanel> pnlIcon;
    Handle<Image> imgKindIcon;
    std::shared_ptr<Member> m_Member;
};

// A guard in a list to choose from.
class CharacterButton : public MemberButton {
public:
    bool IsBadgeVisible() const { return badge && badge->GetObject().IsActive(); }
    void SetBadgeVisible(bool isVisible);
    // A button with the lock mark is not interactable.
    bool IsSelectLock() const { return imgLock && imgLock->GetObject().IsActive(); }
    void SetSelectLock(bool isLocked);

    LOAM_FIELDS(MemberButton, badge, imgLock)

protected:
    void ChangeEnable(bool isEnabled) override;

private:
    Handle<Image> badge, imgLock;
};

class HeroButton : public SelectIndexButton {
public:
    const std::shared_ptr<Hero>& hero() const { return m_Hero; }
    int HeroId() const { return m_Hero->HeroId(); }
    void SetHero(std::shared_ptr<Hero> hero);

    LOAM_FIELDS(SelectIndexButton, pnlIcon)

private:
    Handle<IconPanel> pnlIcon;
    std::shared_ptr<Hero> m_Hero;
};

}  // namespace loam
