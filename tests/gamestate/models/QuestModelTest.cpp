/*
 * Feeds game events to the quest hooks and checks the progress, claims and texts that come out of
 * them. SetQuests fills the master table; the hooks then raise counts, and Counts and Claimable
 * read them anew in quest order. Daily and weekly quests restart with the local day and week, so
 * several tests move m_UnixSeconds between hooks. A claim pays once and may itself raise other
 * counts.
 */
#include "engine/resources/Resources.h"
#include "framework/core/AppText.h"
#include "gamestate/RuleChecks.h"
#include "gamestate/models/InventoryModel.h"
#include "gamestate/models/QuestModel.h"

namespace loam {
namespace {

using enum DBMQuest::QuestKind;
using enum DBMQuest::QuestType;
using Kind = DBMCharacter::CharacterKind;

class QuestModelTest : public GameStateTest {
protected:
    struct Quest {
        DBMQuest::QuestKind kind;
        DBMQuest::QuestType type;
        int target = 100, value1 = 0, value2 = 0;
        RewardInfo reward = RewardInfo::CreateByGold(100);
    };

    // The quests are numbered from 1.
    static void SetQuests(const std::vector<Quest>& quests) {
        std::vector<DBMQuest> rows;
        // The row carries the item and gold parts of a reward; gems and characters given here
        // would be dropped.
        for (const Quest& q : quests)
            rows.push_back({.quest_id = static_cast<int>(rows.size()) + 1,
                            .quest_kind = static_cast<int>(q.kind),
                            .name_key = "name",
                            .info_key = "info",
                            .quest_type = static_cast<int>(q.type),
                            .cond_count = q.target,
                            .cond_value1 = q.value1,
                            .cond_value2 = q.value2,
                            .item_id = q.reward.item_id,
                            .item_count = q.reward.item_count,
                            .gold = q.reward.gold});
        SetMaster("dbm_quest", JsonParser::Encode(rows));
    }

    static QuestModel& Quests() { return QuestModel::Instance(); }
    static std::vector<int> Counts() { return Column(Quests().GetQuestInfos(), &QuestInfo::Count); }
    static std::vector<bool> Claimable() { return Column(Quests().GetQuestInfos(), &QuestInfo::CanGetReward); }
};

TEST_F(QuestModelTest, EachHookCountsForItsOwnTypeAndConditions) {
    // Each case pairs a quest with the count expected once the events below have run, and the
    // target of 100 keeps it unfinished. The values after the target narrow the quest, and 0
    // leaves it open: BeatEnemy counts 1 + 2 + 4 = 7, but with value 11 it counts 1 + 4 = 5.
    const std::vector<std::pair<Quest, int>> cases{{{Daily, StartMission}, 1},
                                                   {{Daily, StartMission, 100, 3}, 0},
                                                   {{Daily, BeatEnemy}, 7},
                                                   {{Daily, BeatEnemy, 100, 11}, 5},
                                                   {{Daily, BeatBoss}, 1},
                                                   {{Daily, BeatBoss, 100, 11}, 0},
                                                   {{Daily, RankupByKind}, 4},
                                                   {{Daily, RankupByKind, 100, 2}, 3},
                                                   {{Daily, ClearStage, 100, 2}, 3},
                                                   {{Daily, ClearStageExcellent}, 2},
                                                   {{Daily, ClearMission}, 1},
                                                   {{Daily, JoinChara, 100, 1}, 2},
                                                   {{Daily, JoinChara, 100, 2}, 0},
                                                   {{Daily, EnhanceChara, 100, 5}, 6},
                                                   {{Daily, MergeChara, 100, 1}, 1},
                                                   {{Daily, MergeToRarity, 100, 1, 2}, 1},
                                                   {{Daily, MergeToRarity, 100, 0, 3}, 0},
                                                   {{Daily, MergeToRarity, 100, 2, 2}, 0},
                                                   {{Daily, EarnItem, 100, 101}, 3},
                                                   {{Daily, DrawLootBox, 100, 1101}, 1},
                                                   {{Daily, ShareApp}, 1}};
    SetQuests(Column(cases, &std::pair<Quest, int>::first));

    // These 50 come before the mission starts and must not reach its tally.
    QuestModel::OnBeatEnemy(11, 50);
    QuestModel::OnStartMission(2);
    for (const auto& [enemy, count] : {std::pair(11, 1), {12, 2}, {11, 4}}) QuestModel::OnBeatEnemy(enemy, count);
    QuestModel::OnBeatBoss(21, 1);
    // Ranks are kept as the highest, not summed: 4 over the kinds together and 3 for the tank.
    for (const auto& [kind, rank] : {std::pair(Kind::Tank, 3), {Kind::Scout, 4}, {Kind::Tank, 2}})
        QuestModel::OnRankupByKind(kind, rank);
    QuestModel::OnEndMission();
    // A second end without a new start adds nothing, so ClearMission stays at 1.
    QuestModel::OnEndMission();
    QuestModel::OnClearStage(2, false, false);
    QuestModel::OnClearStage(2, false, true);
    QuestModel::OnClearStage(2, true, true);
    InventoryModel::Instance().EarnReward(RewardInfo::CreateByCharacter(1101, 1));
    // Stocking 1102 and then handing it over counts as one guard joined, which with the earned
    // 1101 makes 2. The direct JoinCharacter after it leaves both JoinChara counts alone.
    Characters().AddStorageCharacter(1102, 1);
    Characters().TransferStockCharacter(1102, 1);
    Characters().JoinCharacter(1201, 1, false);
    Characters().MergeCharacter(1, 7);
    QuestModel::OnEnhanceChara(Kind::Scout, 6);
    InventoryModel::Instance().EarnReward(RewardInfo::CreateByItem(101, 3));
    QuestModel::OnDrawLootBox(1101);
    QuestModel::OnDrawLootBox(1201);
    QuestModel::OnShareApp();
    EXPECT_EQ(Counts(), Column(cases, &std::pair<Quest, int>::second));
}

TEST_F(QuestModelTest, ARankQuestKeepsTheRecord) {
    SetQuests({{Achievement, RankupByKind}});
    for (const auto& [rank, record] : {std::pair(4, 4), {3, 4}, {5, 5}}) {
        QuestModel::OnRankupByKind(Kind::Tank, rank);
        QuestModel::OnEndMission();
        EXPECT_THAT(Counts(), ElementsAre(record));
    }
}

TEST_F(QuestModelTest, ProgressEndsWithTheLocalDayAndTheLocalWeek) {
    // Nine hours east, the clock starts at 21:00 on Wednesday, so the local day turns three hours
    // later while the UTC date stays the same.
    Env().utcOffset = [](std::int64_t) { return 9 * Hour; };
    SetQuests({{Daily, ShareApp, 2}, {Weekly, ShareApp, 2}, {Achievement, ShareApp, 2}});
    QuestModel::OnShareApp();
    QuestModel::OnShareApp();
    m_UnixSeconds += 3 * Hour - 1;
    EXPECT_THAT(Claimable(), ElementsAre(true, true, true));
    EXPECT_FALSE(Quests().IsNeedResearch());

    m_UnixSeconds += 1;  // Thursday begins.
    EXPECT_TRUE(Quests().IsNeedResearch());
    // The unclaimed daily reward is lost with its day. The next share starts that quest at 1,
    // while the other two go on past their target to 3.
    EXPECT_FALSE(Quests().EarnReward(1));
    QuestModel::OnShareApp();
    EXPECT_THAT(Counts(), ElementsAre(1, 3, 3));
    m_UnixSeconds += 4 * Day - 1;
    EXPECT_THAT(Claimable(), ElementsAre(false, true, true));
    m_UnixSeconds += 1;  // Monday begins.
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 3));
    EXPECT_EQ(Quests().GetAchievedCounts(),
              (std::map<DBMQuest::QuestKind, int>{{Daily, 0}, {Weekly, 0}, {Achievement, 1}}));
}

TEST_F(QuestModelTest, TheClockGoingBackStartsNoNewPeriod) {
    SetQuests({{Daily, ShareApp, 1}, {Weekly, ShareApp, 1}});
    // Wednesday and the Thursday of the next week, where both quests are claimed.
    m_UnixSeconds += 8 * Day;
    QuestModel::OnShareApp();
    EXPECT_EQ(Quests().EarnRewardsByKind(All).size(), 2u);
    // Progress while the clock is back neither restarts them nor dates them back.
    for (const int step : {-8 * Day, 8 * Day}) {
        m_UnixSeconds += step;
        QuestModel::OnShareApp();
        EXPECT_THAT(Claimable(), ElementsAre(false, false)) << step;
    }
    // Friday is a new day in the same week, so the daily quest alone reopens.
    m_UnixSeconds += Day;
    QuestModel::OnShareApp();
    EXPECT_THAT(Claimable(), ElementsAre(true, false));
}

TEST_F(QuestModelTest, AClockPutRightAfterAYearAheadOpensTheQuestsWithTheNextDayAndWeek) {
    SetQuests({{Daily, ShareApp, 1}, {Weekly, ShareApp, 1}});
    m_UnixSeconds += 365 * Day;
    QuestModel::OnShareApp();
    EXPECT_EQ(Quests().EarnRewardsByKind(All).size(), 2u);
    // Wednesday again, a year back: the claims still count for today, and the daily quest opens tomorrow.
    m_UnixSeconds -= 365 * Day;
    // The first call moves the stamps back; the second finds none left to move.
    EXPECT_TRUE(Quests().PullBackFarFutureProgress());
    EXPECT_FALSE(Quests().PullBackFarFutureProgress());
    QuestModel::OnShareApp();
    EXPECT_THAT(Claimable(), ElementsAre(false, false));
    m_UnixSeconds += Day;
    QuestModel::OnShareApp();
    EXPECT_THAT(Claimable(), ElementsAre(true, false));
    // Thursday plus five days is Tuesday of the next week, which opens the weekly quest too.
    m_UnixSeconds += 5 * Day;
    QuestModel::OnShareApp();
    EXPECT_THAT(Claimable(), ElementsAre(true, true));
}

TEST_F(QuestModelTest, CompletedQuestsFeedTheChains) {
    // The chain runs from quests 1 and 2 to quest 4, from there to 6, and from 5 and 6 to 7.
    SetQuests({{Daily, StartMission, 1},
               {Daily, StartMission, 2},
               {Daily, ShareApp, 1},
               {Daily, CompleteDailyQuests, 2},
               {Weekly, ShareApp, 1},
               {Weekly, AchieveCompleteDailyQuest, 1},
               {Weekly, CompleteWeeklyQuests, 2}});
    QuestModel::OnShareApp();
    // The share completes quests 3 and 5. It counts for the weekly chain but not for the daily
    // one, whose count stays 0.
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 1, 0, 1, 0, 1));
    // The first start completes quest 1 and the second quest 2, which brings quest 4 to 2. That
    // completes 6, and 6 brings 7 to 2. The third start completes nothing further.
    for (int i = 0; i < 3; ++i) QuestModel::OnStartMission(1);
    EXPECT_THAT(Counts(), ElementsAre(3, 3, 1, 2, 1, 1, 2));
    EXPECT_THAT(Column(Quests().EarnRewardsByKind(Weekly), &DBMQuest::quest_id), ElementsAre(5, 6, 7));
    EXPECT_THAT(Column(Quests().EarnRewardsByKind(All), &DBMQuest::quest_id), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(User()->gold, 700);
    EXPECT_FALSE(Quests().IsExistAchieved());
}

TEST_F(QuestModelTest, AStaleInfoNeitherPaysTwiceNorUndoesProgress) {
    SetQuests({{.kind = Achievement, .type = EarnItem, .target = 1, .reward = RewardInfo::CreateByItem(101, 5)},
               {Achievement, EarnItem, 4}});
    // A quest without progress has no saved row yet and is refused differently from an unknown id.
    EXPECT_EQ(RefusalOf([] { Quests().EarnReward(1); }), "dbt_quest not found:1");
    EXPECT_EQ(RefusalOf([] { Quests().EarnReward(9); }), "dbm_quest not found:9");
    QuestModel::OnEarnItem(101, 1);
    // A copy taken at count 1, while the saved count goes on to 2. The claim must go by the saved
    // row: its own reward of 5 items raises both quests to 2 + 5 = 7, not to 1 + 5.
    const QuestInfo stale = Quests().GetQuestInfos()[0];
    QuestModel::OnEarnItem(101, 1);

    EXPECT_TRUE(Quests().EarnReward(stale));
    EXPECT_FALSE(Quests().EarnReward(stale));
    // OnEarnItem moves quest counts and puts nothing in the bag, so the 5 are the reward, paid
    // once.
    EXPECT_EQ(Db().dbTItemCache.Find(101)->count, 5);
    EXPECT_EQ(Quests().GetAchievedCounts().at(Achievement), 1);
    EXPECT_THAT(Counts(), ElementsAre(7, 7));
    EXPECT_THAT(Claimable(), ElementsAre(false, true));
}

TEST_F(QuestModelTest, TextsNameTheConditions) {
    Resources::Overlay(
        "Database/lang/game_text_es",
        R"({"name":"do {0}", "info":"{0}|{1}", "unknown":"?", "name_boss":"boss", "rarity_rare":"rare", "wood":"Wood"})");
    AppText::Instance().SetLanguage(AppRes::Language::Spanish);
    SetMaster("dbm_area", R"([{"area_id":2,"name_key":"wood"}])");
    // In the info, {0} is the target and {1} the condition. A stage quest without an area leaves
    // it blank, an unknown item takes the unknown text, a boss without an id its general name, and
    // ShareApp shows its bare number.
    SetQuests({{Daily, ClearStage, 3, 2},
               {Daily, ClearStage, 3},
               {Daily, EarnItem, 3, 7777},
               {Daily, BeatBoss, 3},
               {Daily, MergeToRarity, 3, 0, 3},
               {Daily, JoinChara, 3, 2},
               {Daily, ShareApp, 3, 8}});
    EXPECT_THAT(Column(Quests().GetQuestInfos(), &QuestInfo::GetInfo),
                ElementsAre("3|Wood", "3|", "3|?", "3|boss", "3|rare", "3|<sprite name=\"emoji_kind_tank\">", "3|8"));
    // The space before the number becomes a no-break space, so that the two stay on one line.
    EXPECT_EQ(Quests().GetQuestInfos()[0].GetName(), "do\u00a03");
}

}  // namespace
}  // namespace loam
