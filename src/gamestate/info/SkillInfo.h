// A skill on offer in a battle. Offers are plain values, so a battle counts uses in its own and nowhere else.
#pragma once

#include <string>

#include "database/master/DBMCharacter.h"
#include "database/master/DBMSkill.h"

namespace loam {

struct SkillInfo {
    RowPtr<DBMSkill> mSkill;
    // Replaces the skill's own limit when above 0.
    int overrideLimit = 0;
    // Null, with kind None, for a talent skill or a complement skill.
    RowPtr<DBMCharacterSkill> mCharaSkill;
    DBMCharacter::CharacterKind characterKind = DBMCharacter::CharacterKind::None;
    int useCount = 0;

    // 0 is no limit.
    int Limit() const { return overrideLimit > 0 ? overrideLimit : mSkill->limit; }
    bool CanSelect() const { return Limit() == 0 || useCount < Limit(); }
    bool IsHeroSkill() const { return !mCharaSkill && !mSkill->IsComplement(); }

    // The card's text: what the skill adds up to once it is chosen again.
    std::string ToInfoText() const;
    static std::string ToFormatSkillInfo(const DBMSkill& mSkill, const std::string& kindName,
                                         const std::string& blockName, int usedCount);

    // Limits and counts do not tell offers apart.
    bool operator==(const SkillInfo& other) const {
        return mSkill->skill_id == other.mSkill->skill_id && characterKind == other.characterKind;
    }
};

}  // namespace loam
