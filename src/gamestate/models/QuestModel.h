// Counts game events towards quests, announces those achieved and pays their rewards. Daily and weekly progress is
// never reset by a timer: it reads as none once its period is over. The hooks may be entered again while a reward is
// granted, so every step reads the quest's row afresh.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "database/master/DBMCharacter.h"
#include "framework/core/Singleton.h"
#include "gamestate/info/QuestInfo.h"

namespace loam {

class QuestModel : public SingletonBase<QuestModel> {
public:
    using CharacterKind = DBMCharacter::CharacterKind;
    using QuestKind = DBMQuest::QuestKind;
    using QuestType = DBMQuest::QuestType;

    static void OnStartMission(int areaId);
    // These three are tallied during a mission and count at its end.
    static void OnBeatEnemy(int enemyId, int beatCount);
    static void OnBeatBoss(int enemyId, int beatCount);
    static void OnRankupByKind(CharacterKind kind, int hiRank);
    static void OnEndMission();
    static void OnClearStage(int areaId, bool isLastStage, bool isExcellent);
    static void OnJoinChara(CharacterKind kind);
    static void OnEnhanceChara(CharacterKind kind, int upCount);
    static void OnMergeChara(CharacterKind kind, int rarity);
    static void OnEarnItem(int itemId, int itemCount);
    static void OnDrawLootBox(int characterId);
    static void OnShareApp();

    // By kind, then by id.
    RowList<DBMQuest> GetMasterQuests() const;
    // Every quest, in the same order. Also brings the two queries below up to date.
    std::vector<QuestInfo> GetQuestInfos();
    bool IsExistAchieved() const;
    // How many rewards wait, for each of the three kinds.
    std::map<QuestKind, int> GetAchievedCounts() const;
    // Takes progress stamped far ahead of now (TimeUtil::IsFarAhead) as made now, so that a clock put right after a
    // long time ahead opens the daily and weekly quests again with the next day and week, rather than when it reaches
    // the stamps. The counts and claims stay. Gives whether a row changed.
    bool PullBackFarFutureProgress();
    // Whether an achievement, a claim or a new day has come since GetQuestInfos.
    bool IsNeedResearch() const;

    // Gives the quest, or null when it has no reward to claim now. Raises RuleError for an unknown or unbegun quest.
    RowPtr<DBMQuest> EarnReward(int questId);
    RowPtr<DBMQuest> EarnReward(const QuestInfo& questInfo) { return Claim(questInfo.mQuest); }
    // Gives the quests claimed.
    RowList<DBMQuest> EarnRewardsByKind(QuestKind questKind);

private:
    // The tallies of the running mission, by enemy or by character kind.
    struct Mission {
        std::map<int, int> enemyBeats, bossBeats, rankHiScores;
    };
    // The count to add to a quest; 0 or less leaves it alone.
    using Check = std::function<int(const QuestInfo&)>;

    static Check Always(int count);
    void Verify(QuestType questType, const Check& onCheck);
    void VerifyCompleteDailyQuests(int count);
    void VerifyCompleteWeeklyQuests(int count);
    void Advance(QuestType questType, const Check& onCheck,
                 const std::function<void(const DBMQuest&)>& onAchieved = {});
    void AchieveAction(const QuestInfo& quest);
    void SendKPILog(const DBMQuest& quest);
    RowPtr<DBMQuest> Claim(const RowPtr<DBMQuest>& quest);

    std::map<QuestKind, std::set<int>> m_AchievedLists;
    bool m_IsNeedResearch = true;
    std::int64_t m_LastSearchUt = 0;
    std::vector<int> m_KPIAchieveCache;
    Mission m_Mission;
};

}  // namespace loam
