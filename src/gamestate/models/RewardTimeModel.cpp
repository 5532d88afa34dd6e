/*
 * Keeps one row per offer, keyed by reward type and sub id, with the time of its last use and the
 * uses on that day. UpsertTime records a use for every kind of offer, and the queries work out
 * from the stamp what is ready or due next. Delays of time bonuses may be replaced by the
 * server's, which happens when GetNextBonus reads them and not in the stored rows.
 */
#include "gamestate/models/RewardTimeModel.h"

#include <algorithm>

#include "database/core/DBModel.h"
#include "framework/util/AppTime.h"
#include "framework/util/Saturate.h"
#include "framework/util/TimeUtil.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/InventoryModel.h"

namespace loam {

namespace {

// The bonus with the server's delay, if it set one.
RowPtr<DBMTimeBonus> OverWriteTimeBonus(const RowPtr<DBMTimeBonus>& timeBonus) {
    const auto& spans = AppModel::Instance().TimeBonusSpans();
    const auto span = spans.find(timeBonus->time_bonus_id);
    if (span == spans.end()) return timeBonus;
    // Works on a copy, because the row is shared with the cache and must keep its own delay.
    const auto tuned = std::make_shared<DBMTimeBonus>(*timeBonus);
    tuned->delay_min = span->second.ts;
    return tuned;
}

}  // namespace

RowPtr<DBTRewardTime> RewardTimeModel::GetRewardTime(RewardType rewardType, int subId) const {
    return DBModel::Instance().dbTRewardTimeCache.Find({static_cast<int>(rewardType), subId});
}

// An offer never taken gets a new row with only its key set, so callers need not tell a first use
// from a later one.
DBTRewardTime RewardTimeModel::GetPreparedRewardTime(RewardType rewardType, int subId) const {
    const auto stored = GetRewardTime(rewardType, subId);
    return stored ? *stored : DBTRewardTime{.reward_type = static_cast<int>(rewardType), .sub_id = subId};
}

void RewardTimeModel::UpsertTime(RewardType rewardType, int subId) {
    DBTRewardTime row = GetPreparedRewardTime(rewardType, subId);
    // The count is settled before the new stamp is written, since IsToday has to judge the
    // previous use. After two uses today the third gives 3, and the first use on another day gives
    // 1.
    row.daily_count = row.IsToday() ? SaturatingAdd(row.daily_count, 1) : 1;
    row.last_ut = AppTime::UnixTime();
    DBModel::Instance().dbTRewardTimeCache.Upsert(row);
}

bool RewardTimeModel::CanRewardExTime() const {
    const auto last = GetRewardTime(RewardType::RewardEx, 0);
    // A reward taken at 1000 can be taken again from 1300; at 1200 there are still 100 seconds to
    // wait.
    return !last || TimeUtil::RestOfWait(last->last_ut, IntarvalRewardEx, AppTime::UnixTime()) <= 0;
}

bool RewardTimeModel::PullBackFutureUses() {
    auto& table = DBModel::Instance().dbTRewardTimeCache;
    const std::int64_t now = AppTime::UnixTime();
    bool isChanged = false;
    for (const auto& stored : table.GetAllRecords()) {
        if (stored->last_ut <= now) continue;
        DBTRewardTime row = *stored;
        row.last_ut = now;
        table.Upsert(row);
        isChanged = true;
    }
    return isChanged;
}

RowPtr<DBMTimeBonus> RewardTimeModel::GetMasterTimeBonus(int timeBonusId) const {
    return DBModel::Instance().dbMTimeBonusCache.Find(timeBonusId);
}

std::optional<TimeBonusInfo> RewardTimeModel::GetNextBonus() const {
    std::vector<TimeBonusInfo> bonuses;
    // 0 for none claimed, as a row's stamp; a claim before 1970 is below it.
    std::int64_t lastTime = 0;
    for (const auto& bonus : DBModel::Instance().dbMTimeBonusCache.GetAllRecords()) {
        const auto row =
            std::make_shared<DBTRewardTime>(GetPreparedRewardTime(RewardType::TimeBonus, bonus->time_bonus_id));
        // The first stamp found is taken as it is, because a maximum with the initial 0 would hide
        // a negative one: a lone stamp of -50 must give -50, not 0 for none claimed.
        if (row->last_ut != 0) lastTime = lastTime == 0 ? row->last_ut : std::max(lastTime, row->last_ut);
        bonuses.push_back({OverWriteTimeBonus(bonus), row});
    }
    // std::ranges::min must not be given an empty range.
    if (bonuses.empty()) return std::nullopt;

    // The time is read once, so that all bonuses are compared at the same moment. Of equal waits
    // the first in the list wins.
    TimeBonusInfo next = std::ranges::min(bonuses, {}, [now = AppTime::UnixTime()](const TimeBonusInfo& info) {
        return TimeBonusInfo::GetNextTimeSpan(*info.mTimeBonus, *info.tRewardTime, now);
    });
    next.lastTime = lastTime;
    return next;
}

bool RewardTimeModel::EarnReward(int timeBonusId, const RewardInfo& reward, bool isCountUp) {
    if (isCountUp) {
        // Looked up before anything is written, so an unknown bonus leaves no row and grants
        // nothing. Without isCountUp the id is not used at all.
        if (!GetMasterTimeBonus(timeBonusId)) return false;
        UpsertTime(RewardType::TimeBonus, timeBonusId);
    }
    InventoryModel::Instance().EarnReward(reward);
    return true;
}

}  // namespace loam
