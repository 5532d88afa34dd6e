// The rewards for coming back: login calendars and time bonuses.
#pragma once

#include "database/core/DBCacheMaster.h"
#include "database/master/RewardInfo.h"

namespace loam {

struct DBMLoginBonus {
    static constexpr std::string_view TableName = "dbm_login_bonus";

    int login_bonus_id = 0;
    std::string name_key;
    // The period in which the calendar runs, for AppTime::IsInPeriod.
    std::optional<std::string> open_dt, close_dt;
    // The calendar that must be completed first, or 0.
    int prev_login_bonus_id = 0;
    // A calendar that names itself here starts over after its last day.
    int next_login_bonus_id = 0;
    LOAM_JSON_FIELDS(DBMLoginBonus, login_bonus_id, name_key, open_dt, close_dt, prev_login_bonus_id,
                     next_login_bonus_id)

    int ToKey() const { return login_bonus_id; }
};
using DBMLoginBonusCache = DBCacheMaster<DBMLoginBonus>;

struct KeyDBMLoginBonusDetail {
    int login_bonus_id = 0, login_day = 0, detail_no = 0;
    auto operator<=>(const KeyDBMLoginBonusDetail&) const = default;
};

// One reward of one day. Days count from 1.
struct DBMLoginBonusDetail {
    static constexpr std::string_view TableName = "dbm_login_bonus_detail";

    int login_bonus_id = 0, login_day = 0, detail_no = 0;
    int item_id = 0, item_count = 0;
    int character_id = 0, rarity = 0;
    int gold = 0, gem = 0;
    LOAM_JSON_FIELDS(DBMLoginBonusDetail, login_bonus_id, login_day, detail_no, item_id, item_count, character_id,
                     rarity, gold, gem)

    KeyDBMLoginBonusDetail ToKey() const { return {login_bonus_id, login_day, detail_no}; }
    RewardInfo ToRewardInfo() const { return RewardInfo::FromColumns(*this); }
};

class DBMLoginBonusDetailCache : public DBCacheIndexed<DBMLoginBonusDetail> {
public:
    // By day, so the last row's day is the calendar's length.
    const RowList<DBMLoginBonusDetail>* FindByLoginBonusId(int loginBonusId) const { return FindGroup(loginBonusId); }

private:
    void OnAfterImport() override;
};

struct DBMTimeBonus {
    static constexpr std::string_view TableName = "dbm_time_bonus";

    int time_bonus_id = 0;
    int delay_min = 0;
    int use_ad = 0;
    // The most claims in a day, or 0 for no limit.
    int daily_limit = 0;
    int gold = 0, gem = 0;
    LOAM_JSON_FIELDS(DBMTimeBonus, time_bonus_id, delay_min, use_ad, daily_limit, gold, gem)

    int ToKey() const { return time_bonus_id; }
    bool UseAd() const { return use_ad != 0; }
    RewardInfo ToRewardInfo() const { return {.gold = gold, .gem = gem}; }
};
using DBMTimeBonusCache = DBCacheMaster<DBMTimeBonus>;

}  // namespace loam
