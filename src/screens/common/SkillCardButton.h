// A small card with a skill's name, icon and colour. One that is locked or not in use has the closed look.
#pragma once

#include "framework/ui/UISoundButton.h"
#include "gamestate/info/SkillInfo.h"
#include "gamestate/info/TalentInfo.h"

namespace loam {

class SkillCardButton : public UISoundButton {
public:
    void SetSkillInfo(const SkillInfo& skill, bool isUnlocked);
    // Locks a guard's skill below the level that grants it, and leaves any other alone.
    void SetUnlock(int level);
    // The talent must have a skill.
    void SetTalentSkill(const TalentInfo& talent, bool isUsing);

    LOAM_FIELDS(UISoundButton, imgLock, imgSkillRank)

private:
    void ShowSkill(const DBMSkill& mSkill);
    void ShowLocked(bool isLocked);

    Handle<Image> imgLock, imgSkillRank;
    RowPtr<DBMCharacterSkill> m_CharaSkill;
};

}  // namespace loam
