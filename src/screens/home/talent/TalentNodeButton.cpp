#include "screens/home/talent/TalentNodeButton.h"

#include "framework/core/GameSettings.h"
#include "framework/core/ResManager.h"

namespace loam {

LOAM_REGISTER(TalentNodeButton);

void TalentNodeButton::SetTalentInfo(const TalentInfo& info) {
    if (m_TalentInfo.mTalent && !m_TalentInfo.IsUnlocked() && info.IsUnlocked()) unlockEffect->Play();
    m_TalentInfo = info;
    SetCaption(info.GetName());
    // A new hero's name cannot break, and its node stands in an outer column, where its caption has room beside the
    // short stat of its neighbour; every other caption keeps to its own column.
    if (Label* caption = Caption()) {
        Object& box = caption->GetObject();
        box.SetSize({info.mHero ? HeroCaptionWidth : CaptionWidth, box.LocalRect().size.y});
    }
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
    SetCaption(m_TalentInfo.GetName());
}

}  // namespace loam
