/*
 * Keeps a copy of a talent's state and draws the button from it: caption, state images, icon and
 * closed look. A language change needs only the stored copy to redraw the caption.
 */
#include "screens/home/talent/TalentNodeButton.h"

#include "framework/core/GameSettings.h"
#include "framework/core/ResManager.h"

namespace loam {

LOAM_REGISTER(TalentNodeButton);

void TalentNodeButton::SetTalentInfo(const TalentInfo& info) {
    // Compared before the stored info is replaced, since the old state is lost afterwards. A node
    // that holds no talent yet plays nothing, so building a tree with unlocked talents stays
    // quiet.
    if (m_TalentInfo.mTalent && !m_TalentInfo.IsUnlocked() && info.IsUnlocked()) unlockEffect->Play();
    m_TalentInfo = info;
    ShowName();
    imgLocked->SetEnabled(!info.CanUnlock());
    imgUnlockable->SetEnabled(info.CanUnlock() && !info.IsUnlocked());
    imgUnlocked->SetEnabled(info.IsUnlocked());
    SetCloseFunction(!info.CanUnlock());

    const ResManager& resources = ResManager::Instance();
    const GameSettings& settings = *GameSettings::Instance();
    const Color& locked = settings.UIColorLocked;
    m_Icon->SetSprite(info.mHero ? resources.GetSysImage(KeyHeroIcon) : resources.GetSkillIcon(info.mTalent->icon_key));
    m_Icon->SetColor(info.CanUnlock() ? settings.UIColorOK
                                      : Color{locked.r / 2, locked.g / 2, locked.b / 2, locked.a / 2});
}

void TalentNodeButton::OnChangeLanguage(AppRes::Language) {
    ShowName();
}

void TalentNodeButton::ShowName() {
    SetCaption(m_TalentInfo.GetName());
    // The caption keeps to its own column, whatever stands beside it; the tree widens the few that need more.
    if (Label* caption = Caption()) {
        Object& box = caption->GetObject();
        // This also takes back a wider box, so captions must be fitted again after every call.
        box.SetSize({CaptionWidth, box.LocalRect().size.y});
    }
}

}  // namespace loam
