// Which skills a battle can offer. Every list is made afresh, with all use counts at 0.
#pragma once

#include <vector>

#include "framework/core/Singleton.h"
#include "gamestate/status/PartyInfo.h"

namespace loam {

class SkillModel : public SingletonBase<SkillModel> {
public:
    RowPtr<DBMSkill> GetMasterSkill(int skillId) const;
    RowList<DBMSkill> GetMasterSkills() const;

    // Every skill of a character, the lowest required level first.
    std::vector<SkillInfo> GetSkillInfosByCharacterId(int characterId) const;
    // What the members grant at their levels and from their slots. May hold equal offers.
    std::vector<SkillInfo> GetSkillFromMembers(const PartyInfo::Members& members) const;
    // The talent skills and then the members' skills, each offer once.
    std::vector<SkillInfo> GetSkillsInPlay(const PartyInfo::Members& members) const;
    // What fills a choice when too few offers are left.
    std::vector<SkillInfo> GetComplementSkillInfos() const;
};

}  // namespace loam
