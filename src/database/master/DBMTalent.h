// The nodes of the talent tree.
#pragma once

#include "database/core/DBCacheMaster.h"
#include "engine/core/Math.h"

namespace loam {

struct DBMTalent {
    static constexpr std::string_view TableName = "dbm_talent";

    enum class TalentType { None, Buff, Skill, Hero };

    int talent_id = 0;
    // The talent that must be unlocked first, or 0 for a root.
    int unlock_id = 0;
    // The place on the grid, counted from 1.
    int x = 0, y = 0;
    std::string name_key, info_key, icon_key;
    int tallent_type = 0;
    int unlock_gem = 0, use_gem = 0;
    int val_life = 0, val_str = 0, val_vit = 0, val_int = 0, val_men = 0, val_agi = 0, val_dex = 0, val_luk = 0;
    int unlock_skill_id = 0, unlock_hero_id = 0;
    LOAM_JSON_FIELDS(DBMTalent, talent_id, unlock_id, x, y, name_key, info_key, icon_key, tallent_type, unlock_gem,
                     use_gem, val_life, val_str, val_vit, val_int, val_men, val_agi, val_dex, val_luk, unlock_skill_id,
                     unlock_hero_id)

    int ToKey() const { return talent_id; }
    TalentType talentType() const { return static_cast<TalentType>(tallent_type); }
    bool IsBuff() const { return talentType() == TalentType::Buff; }
    Vec2 pos() const { return Vec2(x - 1, y - 1); }
    int BuffValue() const {
        return std::max({val_life, val_str, val_vit, val_int, val_men, val_agi, val_dex, val_luk});
    }
};

class DBMTalentCache : public DBCacheIndexed<DBMTalent> {
public:
    // The talents that open once that one is unlocked, by id.
    const RowList<DBMTalent>* FindByUnlockId(int unlockId) const { return FindGroup(unlockId); }

private:
    void OnAfterImport() override;
};

}  // namespace loam
