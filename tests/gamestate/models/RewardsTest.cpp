/*
 * Checks what the player is paid and when: gold, gems, items, guards, loot boxes, login calendars
 * and time bonuses. The tests write small master tables, move the clock through m_UnixSeconds and
 * read balances and waits back through the models. LogIn and Claim stamp the time of a use and
 * later waits are measured from it, so the order of claims and clock moves decides the result.
 * Several tests turn the clock back or start it before 1970.
 */
#include <limits>

#include "framework/util/AppTime.h"
#include "gamestate/RuleChecks.h"
#include "gamestate/models/InventoryModel.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/LoginBonusModel.h"
#include "gamestate/models/LootBoxModel.h"
#include "gamestate/models/RewardTimeModel.h"

namespace loam {
namespace {

class RewardsTest : public GameStateTest {
protected:
    using Days = std::vector<std::pair<int, int>>;

    // Item 2 is the key of loot box 2, tied to it by its value.
    RewardsTest() { SetMaster("dbm_item", R"([{"item_id":1,"item_kind":1},{"item_id":2,"item_kind":2,"value":2}])"); }

    static InventoryModel& Inventory() { return InventoryModel::Instance(); }
    static ItemModel& Items() { return ItemModel::Instance(); }
    static RewardTimeModel& Times() { return RewardTimeModel::Instance(); }
    static void Tune(std::string_view json) {
        AppModel::Instance().SetServerSetting(JsonParser::Decode<ResAPISetting>(json));
    }

    // Enters the home screen, and gives each calendar's id with its day.
    static Days LogIn() {
        // Whether this is the day's first login has to be asked before the stamp is written. A
        // later login that day gives the same days without paying again.
        const bool isTodayFirst = LoginBonusModel::Instance().IsTodayFirst(AppTime::UnixTime());
        const auto bonuses = LoginBonusModel::Instance().GetTodayBonus(isTodayFirst);
        if (isTodayFirst) {
            LoginBonusModel::Instance().EarnBonus(bonuses);
            UserModel::Instance().ModifyLoginCheck(AppTime::UnixTime());
        }
        return Column(bonuses, [](const auto& info) { return std::pair(info.bonus->login_bonus_id, info.today); });
    }

    static bool Claim(int timeBonusId) { return Times().EarnReward(timeBonusId, RewardInfo::CreateByGem(1), true); }
    static std::pair<int, int> NextBonus() {
        // An overdue bonus may have a negative rest, shown here as 0; with nothing on offer,
        // value() throws.
        const TimeBonusInfo next = Times().GetNextBonus().value();
        return {next.mTimeBonus->time_bonus_id, std::max<std::int64_t>(next.RestTime(), 0)};
    }
};

TEST_F(RewardsTest, GoldStaysInItsRangeAndGemsCannotBeOverdrawn) {
    UserModel& user = UserModel::Instance();
    // Above 2^24 a 32-bit float skips odd numbers, so 20,000,001 would betray a balance kept in
    // one.
    user.AddGold(20'000'001);
    EXPECT_EQ(user.AddGold(1), 20'000'002);
    // Twice 2,000,000,000 is past the range of a 32-bit int, so the product needs a wider type
    // before the limit is applied.
    Inventory().EarnGold(2'000'000'000, 2);
    EXPECT_EQ(User()->gold, DBTUser::MaxGold);
    EXPECT_EQ(user.ConsumeGold(2'000'000'000), 0);
    user.AddFreeGem(29);
    EXPECT_EQ(RefusalOf([&] { user.ConsumeGem(30); }), "less gems");
    user.ConsumeGem(29);
    EXPECT_EQ(User()->TotalGems(), 0);
    Db().dbTUserCache.Drop();
    EXPECT_EQ(RefusalOf([&] { user.AddGold(1); }), "No user registration");
}

TEST_F(RewardsTest, BalancesAndCountsNearTheirLimitsStopThere) {
    constexpr std::int64_t Most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t Least = std::numeric_limits<std::int64_t>::min();
    const auto setBalances = [](std::int64_t gold, std::int64_t gems) {
        DBTUser user = *User();
        user.gold = gold;
        user.free_gem = gems;
        UserModel::Instance().UpsertUser(user);
    };
    setBalances(Most - 10, Most - 10);
    Inventory().EarnReward(RewardInfo::CreateByGold(100));
    Inventory().EarnReward(RewardInfo::CreateByGem(100));
    EXPECT_EQ(User()->gold, DBTUser::MaxGold);
    EXPECT_EQ(User()->free_gem, Most);
    // From the lower end, spending gold comes up to 0, while free gems stop at the least value
    // instead of wrapping round.
    setBalances(Least + 10, Least + 10);
    EXPECT_EQ(UserModel::Instance().ConsumeGold(100), 0);
    UserModel::Instance().AddFreeGem(-100);
    EXPECT_EQ(User()->free_gem, Least);

    SetMaster("dbm_time_bonus", R"([{"time_bonus_id":1,"daily_limit":2}])");
    // The stamp is today's, so the claim adds to this count rather than starting a new one; one
    // more must not wrap it to a negative number.
    Db().dbTRewardTimeCache.Upsert({.reward_type = 3,
                                    .sub_id = 1,
                                    .last_ut = static_cast<std::int64_t>(m_UnixSeconds),
                                    .daily_count = std::numeric_limits<int>::max()});
    Claim(1);
    EXPECT_EQ(Times().GetRewardTime(RewardTimeModel::RewardType::TimeBonus, 1)->daily_count,
              std::numeric_limits<int>::max());
}

TEST_F(RewardsTest, WornItemsCannotBeSpent) {
    Items().AddItem(9, 0);
    EXPECT_EQ(RefusalOf([] { Items().AddItem(9, 1); }), "m_item not found");
    EXPECT_EQ(RefusalOf([] { Items().EquipItem(1, 1); }), "t_item:1 not found");
    Items().AddItem(1, 3);
    Items().EquipItem(1, 2);
    // Three held with two worn leave one to spend, and this takes it. What stays is 0 free and 2
    // worn, the numbers in the refusals below.
    Items().ConsumeItem(1, 1);
    EXPECT_EQ(RefusalOf([] { Items().ConsumeItem(1, 1); }), "t_item:1 count is not enough:0/1");
    EXPECT_EQ(RefusalOf([] { Items().UnequipItem(1, 3); }), "t_item:1 equip is not enough:2/3");
    Items().UnequipItem(1, 1);
    // After one comes off, one is free. Item 2 is listed with 0 although none was held.
    EXPECT_THAT(Column(Items().GetItemInfos(DBMItem::ItemKind::None), &ItemInfo::Count), ElementsAre(1, 0));
}

TEST_F(RewardsTest, ARewardGrantsItsHighestKindAndTheRateSkipsGemsAndKeys) {
    // At rate 2, the first reward pays its 5 gems and drops the gold, 7 gold become 14, 3 of item
    // 1 become 6, and the 3 keys stay 3. The unknown item and the empty reward grant nothing.
    for (const RewardInfo& reward :
         {RewardInfo{.gold = 100, .gem = 5}, RewardInfo::CreateByGold(7), RewardInfo::CreateByItem(1, 3),
          RewardInfo::CreateByItem(2, 3), RewardInfo::CreateByItem(9, 3), RewardInfo::empty})
        Inventory().EarnReward(reward, 2);
    EXPECT_EQ(User()->free_gem, 5);
    EXPECT_EQ(User()->gold, 14);
    EXPECT_THAT(Column(Items().GetItems(), &DBTItem::count), ElementsAre(6, 3));

    DBTUser user = *User();
    // Six guards leave one free place for the three earned. The first joins with uid 7; the
    // callback gets 0 for the two that go to the stock.
    user.character_max = 7;
    UserModel::Instance().UpsertUser(user);
    std::vector<std::int64_t> joined;
    Inventory().EarnReward(RewardInfo::CreateByCharacter(1102, 3), 3,
                           [&](std::int64_t cuid) { joined.push_back(cuid); });
    EXPECT_THAT(joined, ElementsAre(7, 0, 0));
    EXPECT_EQ(Characters().GetCharacterStorage(1102, 3)->count, 2);
}

// A save whose last guard took the last uid loads; a guard earned after it waits in the stock, none is given a uid
// past the last, and the save still loads.
TEST_F(RewardsTest, AGuardThatFindsNoUidLeftWaitsInTheStock) {
    constexpr std::int64_t Last = DBTCharacterCache::MaxKey;
    Db().dbTCharacterCache.Upsert({.character_uid = Last, .character_id = 1102, .rarity = 1, .lv = 1});
    RestartGame();
    ASSERT_TRUE(Characters().GetMember(Last));
    std::vector<std::int64_t> joined;
    Inventory().EarnReward(RewardInfo::CreateByCharacter(1102, 3), 2,
                           [&](std::int64_t cuid) { joined.push_back(cuid); });
    EXPECT_THAT(joined, ElementsAre(0, 0));
    EXPECT_EQ(Characters().GetCharacterStorage(1102, 3)->count, 2);
    // The refusal must not cost the player a stocked guard: the count is still 2 after the
    // restart.
    EXPECT_EQ(RefusalOf([] { Characters().TransferStockCharacter(1102, 3); }), "the uids of the guards have run out");
    RestartGame();
    EXPECT_TRUE(Characters().GetMember(Last));
    EXPECT_EQ(Characters().GetCharacterStorage(1102, 3)->count, 2);
}

TEST_F(RewardsTest, ALootBoxGivesTheFirstEntryOneChanceMoreThanItsWeight) {
    // The weights 0 and 1 make one chance in all, and the first entry, rarity 5, takes it as 0 +
    // 1. Guards 2 and 3 share two chances, and guard 2 takes both as 1 + 1; guard 1 has no rate
    // and is not drawn.
    SetMaster("dbm_lootbox_detail",
              R"([{"loot_box_id":1,"rarity":1,"box_rate":1},{"loot_box_id":1,"rarity":5,"box_rate":0}])");
    SetMaster("dbm_character",
              R"([{"character_id":3,"lootbox_rate":1},{"character_id":2,"lootbox_rate":1},{"character_id":1}])");
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(LootBoxModel::Instance().DrawLootBox(1), RewardInfo::CreateByCharacter(2, 5));
    EXPECT_FALSE(LootBoxModel::Instance().DrawLootBox(2));
}

TEST_F(RewardsTest, EachLootBoxHasItsOwnKeyAndCoolDown) {
    SetMaster("dbm_lootbox", R"([{"loot_box_id":3},{"loot_box_id":2,"use_ad":1},{"loot_box_id":1,"use_ad":1}])");
    // Minutes that are not positive keep the default.
    Tune(R"({"lbs":[{"bid":1,"ad":-5},{"bid":2,"ad":10},{"bid":3,"ad":2000000000}]})");
    const auto boxes = [] { return LootBoxModel::Instance().GetLootBoxInfos(); };
    EXPECT_THAT(Column(boxes(), &LootBoxInfo::CanAdUse), ElementsAre(true, true, false));
    EXPECT_THAT(Column(boxes(), [](const auto& box) { return box.keyItem != nullptr; }),
                ElementsAre(false, true, false));
    for (const int id : {1, 2, 3}) LootBoxModel::Instance().UpdateRewardTime(id);
    m_UnixSeconds += 601;
    // Box 1 keeps its six hours less the 601 seconds, box 2's ten minutes have run out, and box
    // 3's 120,000,000,000 seconds are cut to one day. The cut applies to the time left, so the 601
    // seconds do not show there.
    EXPECT_THAT(Column(boxes(), &LootBoxInfo::RestRewardTime), ElementsAre(21600 - 601, 0, 86400));
    EXPECT_THAT(Column(boxes(), &LootBoxInfo::CanAdUse), ElementsAre(false, true, false));
}

TEST_F(RewardsTest, CalendarsCountLoginsFollowEachOtherAndLoop) {
    // Calendar 2 opens once 1 is finished and names itself as next, so it starts over. Calendar 3
    // closes before the second login, and calendar 4 has no days and does not appear.
    SetMaster("dbm_login_bonus",
              R"([{"login_bonus_id":1}, {"login_bonus_id":2,"prev_login_bonus_id":1,"next_login_bonus_id":2},
        {"login_bonus_id":3,"close_dt":"2024-05-16"}, {"login_bonus_id":4}])");
    SetMaster("dbm_login_bonus_detail", R"([{"login_bonus_id":1,"login_day":1,"gold":1},
        {"login_bonus_id":1,"login_day":2,"gold":10}, {"login_bonus_id":1,"login_day":2,"detail_no":1,"gold":100},
        {"login_bonus_id":2,"login_day":2,"gold":1000}, {"login_bonus_id":3,"login_day":9}])");
    // Each entry holds the days shown and the gold afterwards. Day 2 of calendar 1 has two
    // details, 10 + 100, so 1 becomes 111. A day without a detail, such as day 1 of calendar 2,
    // counts but pays nothing.
    const std::pair<Days, int> logins[] = {
        {{{1, 1}, {3, 1}}, 1}, {{{1, 2}}, 111}, {{{2, 1}}, 111}, {{{2, 2}}, 1111}, {{{2, 1}}, 1111}};
    for (const auto& [days, gold] : logins) {
        EXPECT_EQ(LogIn(), days);
        m_UnixSeconds += Hour;
        EXPECT_EQ(LogIn(), days);
        EXPECT_EQ(User()->gold, gold);
        m_UnixSeconds += 3 * Day;
    }
    EXPECT_EQ(Db().dbTLoginBonusCache.Find(2)->total, 1);
}

TEST_F(RewardsTest, TheClockGoingBackStartsNoNewDay) {
    SetMaster("dbm_login_bonus", R"([{"login_bonus_id":1}])");
    SetMaster("dbm_login_bonus_detail", R"([{"login_bonus_id":1,"login_day":1,"gold":1},
        {"login_bonus_id":1,"login_day":2,"gold":10}, {"login_bonus_id":1,"login_day":3,"gold":100}])");
    SetMaster("dbm_time_bonus", R"([{"time_bonus_id":1,"delay_min":5,"daily_limit":2}])");
    EXPECT_EQ(LogIn(), (Days{{1, 1}}));
    m_UnixSeconds += Day;
    EXPECT_EQ(LogIn(), (Days{{1, 2}}));
    Claim(1);
    Claim(1);
    // Back and forth again: the calendar stays on its second day, and the bonus's two claims still count.
    for (const int step : {-Day, Day}) {
        m_UnixSeconds += step;
        EXPECT_EQ(LogIn(), (Days{{1, 2}})) << step;
        EXPECT_EQ(User()->gold, 11) << step;
        // More than the five-minute delay, so the daily limit of 2 is what holds the bonus back.
        EXPECT_GT(NextBonus().second, 300) << step;
    }
    // A claim made a day back joins the same count, 2 + 1 = 3, and does not restart it.
    m_UnixSeconds -= Day;
    Claim(1);
    EXPECT_EQ(Times().GetRewardTime(RewardTimeModel::RewardType::TimeBonus, 1)->daily_count, 3);
    m_UnixSeconds += 2 * Day;
    EXPECT_EQ(LogIn(), (Days{{1, 3}}));
    EXPECT_EQ(User()->gold, 111);
    EXPECT_EQ(NextBonus().second, 0);
}

TEST_F(RewardsTest, AUseWhileTheClockWasAheadWaitsOneIntervalOnceTheClockIsBack) {
    SetMaster("dbm_lootbox", R"([{"loot_box_id":1,"use_ad":1}])");
    SetMaster("dbm_time_bonus", R"([{"time_bonus_id":1,"delay_min":60}])");
    const double now = m_UnixSeconds;
    m_UnixSeconds += 400 * Day;
    LootBoxModel::Instance().UpdateRewardTime(1);
    Claim(1);
    Times().UpsertRewardExTime();
    m_UnixSeconds = now;
    const auto box = [] { return LootBoxModel::Instance().GetLootBoxInfos().at(0); };
    // The stamp lies 400 days ahead, but the wait shown is cut to one interval.
    EXPECT_EQ(box().RestRewardTime(), AppModel::LootBoxInterval);
    EXPECT_EQ(NextBonus(), std::pair(1, 3600));
    EXPECT_FALSE(Times().CanRewardExTime());

    // What the home screen does on entry, before it saves.
    EXPECT_TRUE(Times().PullBackFutureUses());
    EXPECT_FALSE(Times().PullBackFutureUses());
    m_UnixSeconds += AppModel::LootBoxInterval;
    EXPECT_TRUE(box().CanAdUse());
    EXPECT_EQ(NextBonus(), std::pair(1, 0));
    EXPECT_TRUE(Times().CanRewardExTime());
}

TEST_F(RewardsTest, BeforeNineteenSeventyAnOfferTakenWaitsItsTime) {
    SetMaster("dbm_lootbox", R"([{"loot_box_id":1,"use_ad":1}])");
    SetMaster("dbm_time_bonus", R"([{"time_bonus_id":1,"delay_min":60}])");
    m_UnixSeconds = -100 * Day;
    const auto box = [] { return LootBoxModel::Instance().GetLootBoxInfos().at(0); };
    // At a negative time a stamp of 0 would lie in the future, so a box not yet used must not be
    // taken for one just used.
    EXPECT_TRUE(box().CanAdUse());
    LootBoxModel::Instance().UpdateRewardTime(1);
    Claim(1);
    m_UnixSeconds += 600;
    EXPECT_EQ(box().RestRewardTime(), AppModel::LootBoxInterval - 600);
    EXPECT_FALSE(box().CanAdUse());
    EXPECT_EQ(NextBonus(), std::pair(1, 3000));
    m_UnixSeconds += AppModel::LootBoxInterval;
    EXPECT_TRUE(box().CanAdUse());
}

// A time bonus never claimed, and one whose wait is over, show while the clock stands before 1970 as after it.
TEST_F(RewardsTest, BeforeNineteenSeventyATimeBonusIsOfferedWhenDue) {
    SetMaster("dbm_time_bonus", R"([{"time_bonus_id":1,"delay_min":60}])");
    m_UnixSeconds = -100 * Day;
    EXPECT_EQ(NextBonus(), std::pair(1, 0));
    Claim(1);
    m_UnixSeconds += 3600;
    EXPECT_EQ(NextBonus(), std::pair(1, 0));
}

TEST_F(RewardsTest, AClockPutRightAfterAYearAheadStartsANewDayTomorrow) {
    SetMaster("dbm_login_bonus", R"([{"login_bonus_id":1}])");
    SetMaster("dbm_login_bonus_detail", R"([{"login_bonus_id":1,"login_day":1,"gold":1},
        {"login_bonus_id":1,"login_day":2,"gold":10}, {"login_bonus_id":1,"login_day":3,"gold":100}])");
    EXPECT_EQ(LogIn(), (Days{{1, 1}}));
    m_UnixSeconds += 365 * Day;
    EXPECT_EQ(LogIn(), (Days{{1, 2}}));
    // Back by a year, which only a clock put right does: today counts as granted, and tomorrow is a new day.
    m_UnixSeconds -= 365 * Day;
    EXPECT_TRUE(LoginBonusModel::Instance().PullBackFarFutureLogins());
    EXPECT_FALSE(LoginBonusModel::Instance().PullBackFarFutureLogins());
    EXPECT_EQ(LogIn(), (Days{{1, 2}}));
    EXPECT_EQ(User()->gold, 11);
    m_UnixSeconds += Day;
    EXPECT_EQ(LogIn(), (Days{{1, 3}}));
    EXPECT_EQ(User()->gold, 111);
    // A clock that is back for a while, within the lead that a stamp may keep, still grants nothing early.
    m_UnixSeconds -= 2 * Day;
    EXPECT_FALSE(LoginBonusModel::Instance().PullBackFarFutureLogins());
    m_UnixSeconds += Day;
    EXPECT_EQ(LogIn(), (Days{{1, 3}}));
    EXPECT_EQ(User()->gold, 111);
}

TEST_F(RewardsTest, TheTimeBonusDueFirstIsOfferedButNeverRightAfterAnother) {
    SetMaster("dbm_time_bonus", R"([{"time_bonus_id":2,"delay_min":60},{"time_bonus_id":1,"delay_min":60}])");
    // Neither was claimed yet, so the first in the table is offered, not the lower id.
    EXPECT_EQ(NextBonus(), std::pair(2, 0));
    EXPECT_FALSE(Claim(9));
    EXPECT_TRUE(Claim(2));
    // Bonus 1 has no wait of its own, but 180 seconds must pass after a claim of another.
    EXPECT_EQ(NextBonus(), std::pair(1, 180));
    m_UnixSeconds += 200;
    Claim(1);
    EXPECT_EQ(NextBonus(), std::pair(2, 3400));
    // Thirty minutes replace the delay of bonus 1; the negative setting for bonus 2 is ignored.
    Tune(R"({"tbs":[{"tid":1,"ts":30},{"tid":2,"ts":-60}]})");
    m_UnixSeconds += 100;
    // The gem is paid, but false leaves the stamp of 100 seconds ago: 1800 - 100 = 1700 instead of
    // 1800.
    Times().EarnReward(1, RewardInfo::CreateByGem(1), false);
    EXPECT_EQ(NextBonus(), std::pair(1, 1700));
    EXPECT_EQ(User()->free_gem, 3);
}

TEST_F(RewardsTest, ADailyLimitLastsUntilTheNextCalendarDateWhenTheClocksChange) {
    SetMaster("dbm_time_bonus", R"([{"time_bonus_id":1,"delay_min":5,"daily_limit":2}])");
    // The clocks go back at 03:00 on Sunday 27 October 2024, and forward at 02:00 on Sunday 30 March 2025.
    static constexpr std::int64_t Back = 1729990800, Forward = 1743296400;
    Env().utcOffset = [](std::int64_t ut) { return ut >= Back && ut < Forward ? Hour : 2 * Hour; };
    // Half an hour into the 25-hour day, and half an hour before the 23-hour day.
    for (const auto& [now, wait] :
         {std::pair(Back - 5 * Hour / 2, 49 * Hour / 2), {Forward - 5 * Hour / 2, Hour / 2}}) {
        // The first start is 00:30 with 24.5 hours left of the day, the second 23:30 with half an
        // hour left. Taking each day as 24 hours would miss the first wait by an hour.
        m_UnixSeconds = static_cast<double>(now);
        Claim(1);
        // After one claim the delay of five minutes applies; the second reaches the limit, and the
        // wait runs to midnight.
        EXPECT_EQ(NextBonus().second, 300);
        Claim(1);
        EXPECT_EQ(NextBonus().second, wait);
        m_UnixSeconds += wait;
        EXPECT_EQ(NextBonus().second, 0);
    }
}

TEST_F(RewardsTest, TheExtendedRewardWaitsFiveMinutes) {
    EXPECT_TRUE(Times().CanRewardExTime());
    Times().UpsertRewardExTime();
    // The wait ends at 300 seconds exactly, not one second later.
    m_UnixSeconds += 299;
    EXPECT_FALSE(Times().CanRewardExTime());
    m_UnixSeconds += 1;
    EXPECT_TRUE(Times().CanRewardExTime());
}

}  // namespace
}  // namespace loam
