// The talent tree. Gems, and the hero that a node gives, are the caller's to move. Changing an unknown talent raises
// RuleError.
#pragma once

#include <optional>
#include <vector>

#include "framework/core/Singleton.h"
#include "gamestate/info/SkillInfo.h"
#include "gamestate/info/TalentInfo.h"
#include "gamestate/status/BasicStatus.h"

namespace loam {

class TalentModel : public SingletonBase<TalentModel> {
public:
    TalentModel() { RefreshTalentBuff(false); }

    RowPtr<DBMTalent> GetMasterTalent(int talentId) const;
    // Row by row through the grid. The lists below keep this order.
    RowList<DBMTalent> GetMasterTalents() const;

    std::optional<TalentInfo> GetTalentInfo(int talentId) const;
    std::vector<TalentInfo> GetTalentInfos() const;
    // The node and then those that it opens; empty for an unknown node.
    std::vector<TalentInfo> GetTalentInfoWithUnlocks(int talentId) const;
    std::vector<TalentInfo> GetUnlockSkillTalentInfos() const;
    std::vector<SkillInfo> GetUsableTalentSkillInfos() const;

    // False when the node is unlocked already, or not open yet.
    bool UnlockTalent(int talentId);
    // A locked node stays as it is.
    DBTTalent SetTalentSkillLimit(int talentId, int limit);

    // Changes only when it is refreshed.
    const BasicStatus& GetTalentBuff() const { return m_TalentBuff; }
    void RefreshTalentBuff(bool isSave);

private:
    TalentInfo RequireTalent(int talentId) const;

    BasicStatus m_TalentBuff;
};

}  // namespace loam
