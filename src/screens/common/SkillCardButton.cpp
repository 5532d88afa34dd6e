/*
 * Shows either a guard's skill or a talent's on the same card. The two stored rows tell which:
 * SetTalentSkill clears them, and SetUnlock and OnChangeLanguage then do nothing.
 */
#include "screens/common/SkillCardButton.h"

#include "framework/core/AppText.h"
#include "framework/core/ResManager.h"

namespace loam {

LOAM_REGISTER(SkillCardButton);

void SkillCardButton::SetSkillInfo(const SkillInfo& skill, bool isUnlocked) {
    m_Skill = skill.mSkill;
    m_CharaSkill = skill.mCharaSkill;
    ShowSkill(*skill.mSkill);
    ShowLocked(!isUnlocked);
}

void SkillCardButton::SetUnlock(int level) {
    // For a skill granted at level 10, level 9 locks the card and level 10 opens it.
    if (m_CharaSkill) ShowLocked(level < m_CharaSkill->lv);
}

void SkillCardButton::SetTalentSkill(const TalentInfo& talent, bool isUsing) {
    m_Skill = nullptr;
    m_CharaSkill = nullptr;
    ShowSkill(*talent.mSkill);
    // A talent has no lock mark; one not in use is told by the closed look alone.
    imgLock->GetObject().SetActive(false);
    SetCloseFunction(!isUsing);
}

void SkillCardButton::OnChangeLanguage(AppRes::Language) {
    if (m_Skill) SetCaption(AppText::GetStrNoBreak(m_Skill->name_key));
}

void SkillCardButton::ShowSkill(const DBMSkill& mSkill) {
    SetCaption(AppText::GetStrNoBreak(mSkill.name_key));
    m_Icon->SetSprite(ResManager::Instance().GetSkillIcon(mSkill.icon_key));
    imgSkillRank->SetColor(mSkill.ToSkillColor());
}

void SkillCardButton::ShowLocked(bool isLocked) {
    imgLock->GetObject().SetActive(isLocked);
    SetCloseFunction(isLocked);
}

}  // namespace loam
