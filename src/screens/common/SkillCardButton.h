// A small card with a skill's name, icon and colour. One that is locked or not in use has the closed look.
#pragma once

#include "framework/ui/UISoundButton.h"
#include "framework/ui/UIView.h"
#include "gamestate/info/SkillInfo.h"
#include "gamestate/info/TalentInfo.h"

namespace loam {

class SkillCardButton : public UISoundButton, public ILocale {
public:
    void SetSkillInfo(const SkillInfo& skill, bool isUnlocked);
    // Locks a guard's skill below the level that grants it, and leaves any other alone.
    void SetUnlock(int level);
    // The talent must have a skill.
    void SetTalentSkill(const TalentInfo& talent, bool isUsing);
    // Names a guard's skill again; a talent's name stays as it is.
    void OnChangeLanguage(AppRes::Language) override;

    LOAM_FIELDS(UISoundButton, imgLock, imgSkillRank)

private:
    void ShowSkill(const DBMSkill& mSkill);
    void ShowLocked(bool isLocked);

    Handle<Image> imgLock, imgSkillRank;
    // The guard's skill shown, or null for a talent's.
    RowPtr<DBMSkill> m_Skill;
    RowPtr<DBMCharacterSkill> m_CharaSkill;
};

}  // namespace loam
