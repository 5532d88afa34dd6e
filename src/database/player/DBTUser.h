// The player's account, which is one row, and the heroes owned. Members that end in _ut are Unix seconds.
#pragma once

#include "database/core/DBCacheTable.h"

namespace loam {

struct DBTUser {
    static constexpr int MaxCharacterDefault = 200;
    static constexpr std::int64_t MaxGold = 999999999;

    int user_id = 0;
    std::string user_key, token;
    // Identifies the installation.
    std::string local_token;
    std::string nickname;
    int hero_id = 0;
    int character_max = 0;
    int party_no = 0;
    std::int64_t free_gem = 0, gold = 0;
    int tutorial_step = 0;
    std::int64_t start_ut = 0, login_ut = 0;
    // The last check for login bonuses.
    std::int64_t check_ut = 0;
    LOAM_JSON_FIELDS(DBTUser, user_id, user_key, token, local_token, nickname, hero_id, character_max, party_no,
                     free_gem, gold, tutorial_step, start_ut, login_ut, check_ut)

    int ToKey() const { return user_id; }
    std::int64_t TotalGems() const { return free_gem; }
    bool IsNeedIdCheck() const { return local_token.empty(); }
};
using DBTUserCache = DBCacheTable<DBTUser>;

struct DBTHero {
    int hero_id = 0;
    int count = 0;
    std::int64_t unlock_ut = 0;
    LOAM_JSON_FIELDS(DBTHero, hero_id, count, unlock_ut)

    int ToKey() const { return hero_id; }
};
using DBTHeroCache = DBCacheTable<DBTHero>;

}  // namespace loam
