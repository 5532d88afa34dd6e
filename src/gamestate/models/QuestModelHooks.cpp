/*
 * Translates game events into the count that each quest gains and hands it to Verify. Most hooks
 * count at once, through a check on the quest's conditions. Beats and rank-ups are gathered in
 * m_Mission instead and counted together by OnEndMission, so a mission that never ends adds
 * nothing from them.
 */
#include <algorithm>
#include <utility>

#include "framework/util/Saturate.h"
#include "gamestate/models/QuestModel.h"

namespace loam {

namespace {

// A condition of 0 accepts every value.
bool Allows(int condition, int value) {
    return condition == 0 || condition == value;
}

// Adds `count` to the quests whose first condition is the subject, or any.
template <class Subject>
auto CountFor(Subject subject, int count = 1) {
    // Captures by value, since the check is called after CountFor has returned and its parameters
    // are gone.
    return [=](const QuestInfo& quest) {
        return Allows(quest.mQuest->cond_value1, static_cast<int>(subject)) ? count : 0;
    };
}

// Folds the entries of a tally that the quest asks for: the one that it names, or all.
template <class Fold>
int FoldFor(const QuestInfo& quest, const std::map<int, int>& tally, Fold fold) {
    // With a tally of 5 for id 3 and 2 for id 7, a quest that names 7 gets 2, and one that names
    // none gets 7 by sum or 5 by maximum. An empty or unmatched tally gives 0, which leaves the
    // quest alone.
    const int wanted = quest.mQuest->cond_value1;
    int result = 0;
    for (const auto& [id, value] : tally)
        if (wanted <= 0 || wanted == id) result = fold(result, value);
    return result;
}

void AddTo(int& beats, int count) {
    beats = SaturatingAdd(beats, count);
}

}  // namespace

void QuestModel::OnStartMission(int areaId) {
    QuestModel& self = Instance();
    self.Verify(QuestType::StartMission, CountFor(areaId));
    // Drops what a mission left behind that was begun but not ended.
    self.m_Mission = {};
}

void QuestModel::OnBeatEnemy(int enemyId, int beatCount) {
    AddTo(Instance().m_Mission.enemyBeats[enemyId], beatCount);
}

void QuestModel::OnBeatBoss(int enemyId, int beatCount) {
    AddTo(Instance().m_Mission.bossBeats[enemyId], beatCount);
}

void QuestModel::OnRankupByKind(CharacterKind kind, int hiRank) {
    int& best = Instance().m_Mission.rankHiScores[static_cast<int>(kind)];
    best = std::max(best, hiRank);
}

void QuestModel::OnEndMission() {
    QuestModel& self = Instance();
    // The tallies are taken out before any quest is verified, so a hook entered meanwhile writes
    // to a new tally rather than the one being read, and a second call finds nothing to count.
    const Mission mission = std::exchange(self.m_Mission, {});
    self.Verify(QuestType::BeatEnemy,
                [&](const QuestInfo& quest) { return FoldFor(quest, mission.enemyBeats, SaturatingAdd); });
    self.Verify(QuestType::BeatBoss,
                [&](const QuestInfo& quest) { return FoldFor(quest, mission.bossBeats, SaturatingAdd); });
    // A rank quest holds a record, not a sum: it gains only what the mission's best exceeds it by.
    self.Verify(QuestType::RankupByKind, [&](const QuestInfo& quest) {
        // For a quest at 5, a best of 7 gives 2 and brings it to 7, while a best of 4 gives -1,
        // which Advance ignores.
        return FoldFor(quest, mission.rankHiScores, std::ranges::max) - quest.Count();
    });
}

void QuestModel::OnClearStage(int areaId, bool isLastStage, bool isExcellent) {
    // One clear can count for three quest types: an excellent clear of the last stage advances
    // them all.
    Instance().Verify(QuestType::ClearStage, CountFor(areaId));
    if (isExcellent) Instance().Verify(QuestType::ClearStageExcellent, CountFor(areaId));
    if (isLastStage) Instance().Verify(QuestType::ClearMission, CountFor(areaId));
}

void QuestModel::OnJoinChara(CharacterKind kind) {
    Instance().Verify(QuestType::JoinChara, CountFor(kind));
}

void QuestModel::OnEnhanceChara(CharacterKind kind, int upCount) {
    Instance().Verify(QuestType::EnhanceChara, CountFor(kind, upCount));
}

void QuestModel::OnMergeChara(CharacterKind kind, int rarity) {
    Instance().Verify(QuestType::MergeChara, CountFor(kind));
    Instance().Verify(QuestType::MergeToRarity, [&](const QuestInfo& quest) {
        // Both conditions must hold: the rarity in cond_value2 and the character kind in
        // cond_value1.
        return Allows(quest.mQuest->cond_value2, rarity) ? CountFor(kind)(quest) : 0;
    });
}

void QuestModel::OnEarnItem(int itemId, int itemCount) {
    Instance().Verify(QuestType::EarnItem, CountFor(itemId, itemCount));
}

void QuestModel::OnDrawLootBox(int characterId) {
    Instance().Verify(QuestType::DrawLootBox, CountFor(characterId));
}

void QuestModel::OnShareApp() {
    Instance().Verify(QuestType::ShareApp, Always(1));
}

}  // namespace loam
