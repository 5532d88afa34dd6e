// The talents unlocked and the sum of their stat bonuses. A talent without a row is locked.
#pragma once

#include "database/core/DBCacheTable.h"

namespace loam {

struct DBTTalent {
    enum class LockState { Locked, Unlocked };

    int talent_id = 0;
    int unlocked = 0;
    // The uses bought of a limited skill, else 1 when the skill is switched on.
    int limit = 0;
    std::int64_t last_ut = 0;
    LOAM_JSON_FIELDS(DBTTalent, talent_id, unlocked, limit, last_ut)

    int ToKey() const { return talent_id; }
    bool IsUnlocked() const { return unlocked != 0; }
    bool IsEnabled() const { return limit > 0; }
};
using DBTTalentCache = DBCacheTable<DBTTalent>;

struct DBTTalentBuff {
    int talent_buff_no = 0;
    int val_life = 0, val_str = 0, val_vit = 0, val_int = 0, val_men = 0, val_agi = 0, val_dex = 0, val_luk = 0;
    LOAM_JSON_FIELDS(DBTTalentBuff, talent_buff_no, val_life, val_str, val_vit, val_int, val_men, val_agi, val_dex,
                     val_luk)

    int ToKey() const { return talent_buff_no; }
};
using DBTTalentBuffCache = DBCacheTable<DBTTalentBuff>;

}  // namespace loam
