// The quests: their period, what they count and their reward. Their texts are the quest model's to compose.
#pragma once

#include "database/core/DBCacheMaster.h"
#include "database/master/RewardInfo.h"

namespace loam {

// Type and kind are independent: quest_type names what is counted, while quest_kind tells daily,
// weekly and achievement quests apart.
struct DBMQuest {
    static constexpr std::string_view TableName = "dbm_quest";

    // The index sorts by these numbers, so changing them would change the order that
    // FindByQuestType promises.
    enum class QuestKind { All, Daily, Weekly, Achievement, Count };
    // These are the numbers in the quest_type column, so the gaps must stay: RankupByKind is 10,
    // BeatBoss 13 and DrawLootBox 15. No type has the number 0, which is the column's default.
    enum class QuestType {
        StartMission = 1,
        BeatEnemy,
        ClearStage,
        ClearStageExcellent,
        ClearMission,
        JoinChara,
        EnhanceChara,
        MergeChara,
        MergeToRarity,
        RankupByKind,
        BeatBoss = 13,
        EarnItem,
        DrawLootBox,
        CompleteDailyQuests = 20,
        AchieveCompleteDailyQuest,
        CompleteWeeklyQuests,
        ShareApp = 30
    };

    int quest_id = 0, quest_kind = 0;
    int sort_no = 0, pickup_no = 0;
    std::string name_key, info_key;
    int quest_type = 0, cond_count = 0;
    // What these select depends on the type, and 0 matches anything.
    int cond_value1 = 0, cond_value2 = 0, cond_value3 = 0;
    // RewardInfo::FromColumns needs all six of these columns under these names.
    int item_id = 0, item_count = 0;
    int character_id = 0, rarity = 0;
    int gold = 0, gem = 0;
    LOAM_JSON_FIELDS(DBMQuest, quest_id, quest_kind, sort_no, pickup_no, name_key, info_key, quest_type, cond_count,
                     cond_value1, cond_value2, cond_value3, item_id, item_count, character_id, rarity, gold, gem)

    int ToKey() const { return quest_id; }
    QuestKind questKind() const { return static_cast<QuestKind>(quest_kind); }
    QuestType questType() const { return static_cast<QuestType>(quest_type); }
    // A row of kind All answers no to this and to the next two tests.
    bool IsDaily() const { return questKind() == QuestKind::Daily; }
    bool IsWeekly() const { return questKind() == QuestKind::Weekly; }
    bool IsAchievement() const { return questKind() == QuestKind::Achievement; }
    RewardInfo ToRewardInfo() const { return RewardInfo::FromColumns(*this); }
};

// A group mixes the kinds, so one lookup finds every quest that counts a given event, and a caller
// that wants one kind must filter.
class DBMQuestCache : public DBCacheIndexed<DBMQuest> {
public:
    // Daily quests first, then weekly ones, then achievements.
    const RowList<DBMQuest>* FindByQuestType(DBMQuest::QuestType questType) const {
        // The index is keyed by the raw int column, hence the cast.
        return FindGroup(static_cast<int>(questType));
    }

private:
    void OnAfterImport() override;
};

}  // namespace loam
