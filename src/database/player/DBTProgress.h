// Progress over time: quests, login calendars, timed rewards and adverts. Days and weeks are local ones, by AppTime.
#pragma once

#include "database/core/DBCacheTable.h"

namespace loam {

struct DBTQuest {
    enum class AchieveState { None, Achieved, Earned };

    static DBTQuest CreateById(int questId) { return {.quest_id = questId}; }

    int quest_id = 0;
    // The last progress, which dates the period of the count.
    std::int64_t quest_ut = 0;
    int count = 0;
    int state = 0;
    LOAM_JSON_FIELDS(DBTQuest, quest_id, quest_ut, count, state)

    int ToKey() const { return quest_id; }
    AchieveState achieveState() const { return static_cast<AchieveState>(state); }
    bool IsUnachieved() const { return state == 0; }
    // Also once the reward is claimed.
    bool IsAchieved() const { return state != 0; }
    // A period ends when a later day or week begins, and not when the clock goes back before quest_ut.
    bool IsToday() const;
    bool IsThisWeek() const;
    // A copy that starts a new period.
    [[nodiscard]] DBTQuest WithResetCount() const { return {.quest_id = quest_id, .quest_ut = quest_ut}; }
};
using DBTQuestCache = DBCacheTable<DBTQuest>;

struct DBTLoginBonus {
    int login_bonus_id = 0;
    // The days granted in this cycle.
    int bonus_count = 0;
    std::int64_t last_ut = 0;
    // The cycles restarted.
    int total = 0;
    LOAM_JSON_FIELDS(DBTLoginBonus, login_bonus_id, bonus_count, last_ut, total)

    int ToKey() const { return login_bonus_id; }
    // A copy that starts a new cycle.
    [[nodiscard]] DBTLoginBonus GetRefreshedRecord() const;
};
using DBTLoginBonusCache = DBCacheTable<DBTLoginBonus>;

struct KeyDBTRewardTime {
    int reward_type = 0, sub_id = 0;
    auto operator<=>(const KeyDBTRewardTime&) const = default;
};

struct DBTRewardTime {
    enum class RewardType { LootBox = 1, RewardEx, TimeBonus };

    int reward_type = 0;
    // The id of the loot box or the time bonus, else 0.
    int sub_id = 0;
    std::int64_t last_ut = 0;
    // The uses on the day of last_ut.
    int daily_count = 0;
    LOAM_JSON_FIELDS(DBTRewardTime, reward_type, sub_id, last_ut, daily_count)

    KeyDBTRewardTime ToKey() const { return {reward_type, sub_id}; }
    RewardType rewardType() const { return static_cast<RewardType>(reward_type); }
    // Also when last_ut lies on a later day, as after the clock has gone back: its uses still count.
    bool IsToday() const;
};
using DBTRewardTimeCache = DBCacheTable<DBTRewardTime>;

// The last attempt to show an advert of one type.
struct DBTAdTime {
    enum class AdType { Interstitial = 1, RewardedAd };

    int ad_type = 0;
    std::int64_t last_ut = 0;
    LOAM_JSON_FIELDS(DBTAdTime, ad_type, last_ut)

    int ToKey() const { return ad_type; }
};
using DBTAdTimeCache = DBCacheTable<DBTAdTime>;

}  // namespace loam
