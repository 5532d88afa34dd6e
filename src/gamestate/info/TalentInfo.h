// A node of the talent tree as it stood when the record was made.
#pragma once

#include <string>

#include "database/master/DBMHero.h"
#include "database/master/DBMSkill.h"
#include "database/master/DBMTalent.h"
#include "database/player/DBTTalent.h"

namespace loam {

struct TalentInfo {
    RowPtr<DBMTalent> mTalent;
    // Null while the node is locked.
    RowPtr<DBTTalent> tTalent;
    // What the node gives, or null.
    RowPtr<DBMSkill> mSkill;
    RowPtr<DBMHero> mHero;
    // Whether the node before it is unlocked.
    bool canUnlock = false;

    int TalentId() const { return mTalent->talent_id; }
    int UnlockId() const { return mTalent->unlock_id; }
    bool CanUnlock() const { return canUnlock; }
    bool IsUnlocked() const { return tTalent && tTalent->IsUnlocked(); }
    bool IsEnabled() const { return tTalent && tTalent->IsEnabled(); }
    bool IsSkillType() const { return mTalent->talentType() == DBMTalent::TalentType::Skill; }

    std::string GetName() const;
    std::string GetInfo() const;
    // The skill's card text for its first use; empty without a skill.
    std::string GetSkillInfo() const;
};

}  // namespace loam
