/*
 * Chooses the login calendars to show and grants their current day. On the first login of a day
 * GetTodayBonus stores a row for each calendar it considers, and EarnBonus then grants the day and
 * raises the count in that row, so the two run in this order. Later calls read the raised count
 * and show the same day again.
 */
#include "gamestate/models/LoginBonusModel.h"

#include "database/core/DBModel.h"
#include "framework/util/AppTime.h"
#include "framework/util/TimeUtil.h"
#include "gamestate/models/InventoryModel.h"
#include "gamestate/models/UserModel.h"

namespace loam {

namespace {

// 0 for a calendar without days.
int LastDayOf(int loginBonusId) {
    const auto& details = OrEmpty(DBModel::Instance().dbMLoginBonusDetailCache.FindByLoginBonusId(loginBonusId));
    // Takes the last entry as the last day, which relies on the details being in day order.
    return details.empty() ? 0 : details.back()->login_day;
}

}  // namespace

bool LoginBonusModel::IsTodayFirst(std::int64_t now) const {
    return TimeUtil::IsLaterDay(UserModel::Instance().GetUser()->check_ut, now);
}

bool LoginBonusModel::PullBackFarFutureLogins() {
    DBModel& db = DBModel::Instance();
    const std::int64_t now = AppTime::UnixTime();
    bool isChanged = false;
    // A check time far ahead of the clock would keep IsTodayFirst false until the clock caught up,
    // so it is brought back to now. The calendars' own times get the same treatment below.
    if (const auto user = UserModel::Instance().GetUser(); user && TimeUtil::IsFarAhead(user->check_ut, now)) {
        UserModel::Instance().ModifyLoginCheck(now);
        isChanged = true;
    }
    for (const auto& stored : db.dbTLoginBonusCache.GetAllRecords()) {
        if (!TimeUtil::IsFarAhead(stored->last_ut, now)) continue;
        DBTLoginBonus row = *stored;
        row.last_ut = now;
        db.dbTLoginBonusCache.Upsert(row);
        isChanged = true;
    }
    return isChanged;
}

std::vector<LoginBonusInfo> LoginBonusModel::GetTodayBonus(bool isTodayFirst) {
    DBModel& db = DBModel::Instance();
    const std::int64_t now = AppTime::UnixTime();
    std::vector<LoginBonusInfo> bonuses;
    for (const auto& bonus : db.dbMLoginBonusCache.GetAllRecords()) {
        const int id = bonus->login_bonus_id;
        const int lastDay = LastDayOf(id);
        if (lastDay <= 0 || !AppTime::IsInPeriod(now, bonus->open_dt, bonus->close_dt)) continue;
        const auto stored = db.dbTLoginBonusCache.Find(id);
        // A calendar without a row can start on the first login of a day, once its predecessor is
        // finished. Later calls show just those already started.
        if (!stored && !(isTodayFirst && CanUnlock(*bonus))) continue;

        DBTLoginBonus row = stored ? *stored : DBTLoginBonus{.login_bonus_id = id};
        int daysBefore = row.bonus_count;
        if (isTodayFirst) {
            // A finished calendar that names itself as its successor starts over. The count is
            // read again below because the refreshed row may differ.
            if (row.bonus_count >= lastDay && bonus->next_login_bonus_id == id) row = row.GetRefreshedRecord();
            db.dbTLoginBonusCache.Upsert(row);
            daysBefore = row.bonus_count;
        } else if (TimeUtil::IsSameDay(row.last_ut, UserModel::Instance().GetUser()->check_ut)) {
            // Today's grant is counted already, and a calendar stays on show for the rest of its last day.
            --daysBefore;
        }
        // daysBefore is the number of days taken before today. In a 7-day calendar, a later call
        // after the last grant has count 7 and daysBefore 6, so it still shows. At the next day's
        // first login daysBefore is 7 and it is skipped.
        if (daysBefore >= lastDay) continue;
        // On the first login today's grant is not yet counted, hence the 1: count 2 shows day 3.
        // After EarnBonus the count is 3 and day 3 shows without it.
        bonuses.push_back({bonus, OrEmpty(db.dbMLoginBonusDetailCache.FindByLoginBonusId(id)),
                           row.bonus_count + (isTodayFirst ? 1 : 0)});
    }
    return bonuses;
}

bool LoginBonusModel::CanUnlock(const DBMLoginBonus& rec) const {
    if (rec.prev_login_bonus_id == 0) return true;
    const auto before = DBModel::Instance().dbTLoginBonusCache.Find(rec.prev_login_bonus_id);
    // A predecessor is finished when its count has reached its last day; one that was never
    // started has no row and blocks the unlock.
    return before && before->bonus_count >= LastDayOf(rec.prev_login_bonus_id);
}

void LoginBonusModel::EarnBonus(const std::vector<LoginBonusInfo>& bonuses) {
    auto& table = DBModel::Instance().dbTLoginBonusCache;
    const std::int64_t now = AppTime::UnixTime();
    for (const LoginBonusInfo& info : bonuses) {
        // Several entries may share a day, and all of them are granted.
        for (const auto& detail : info.details)
            if (detail->login_day == info.today) InventoryModel::Instance().EarnReward(detail->ToRewardInfo());
        if (const auto stored = table.Find(info.bonus->login_bonus_id)) {
            DBTLoginBonus row = *stored;
            ++row.bonus_count;
            // GetTodayBonus compares this time with the user's check time to tell whether today's
            // grant is already in the count.
            row.last_ut = now;
            table.Upsert(row);
        }
    }
}

}  // namespace loam
