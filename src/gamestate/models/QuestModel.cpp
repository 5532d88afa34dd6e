/*
 * Turns game events into quest progress, follows the completions that set off further quests, and
 * pays rewards. An event enters through Verify, and Advance writes the new count and state of each
 * matching quest and reports those just achieved, which then feed the quests that count finished
 * daily and weekly quests. The achieved lists are rebuilt by GetQuestInfos and kept up in between
 * by AchieveAction and Claim, so the queries on them need one GetQuestInfos call first to know of
 * earlier achievements.
 */
#include "gamestate/models/QuestModel.h"

#include <algorithm>
#include <tuple>

#include "database/core/DBModel.h"
#include "framework/core/AppAudio.h"
#include "framework/core/AppRes.h"
#include "framework/util/AppTime.h"
#include "framework/util/Extensions.h"
#include "framework/util/Saturate.h"
#include "framework/util/TimeEvent.h"
#include "framework/util/TimeUtil.h"
#include "gamestate/models/InventoryModel.h"
#include "gamestate/models/RuleError.h"
#include "gamestate/services/FirebaseModel.h"
#include "gamestate/services/NoticeManager.h"

namespace loam {

namespace {

using AchieveState = DBTQuest::AchieveState;

// The kinds that can make progress: Advance skips a quest of any other kind, and GetAchievedCounts
// starts from these.
constexpr std::array Kinds{DBMQuest::QuestKind::Daily, DBMQuest::QuestKind::Weekly, DBMQuest::QuestKind::Achievement};

// Looks the player's row up on every call, so a caller that has just granted or stored something
// must call again rather than keep an older QuestInfo.
QuestInfo InfoOf(const RowPtr<DBMQuest>& quest) {
    return {quest, DBModel::Instance().dbTQuestCache.Find(quest->quest_id)};
}

}  // namespace

RowList<DBMQuest> QuestModel::GetMasterQuests() const {
    return SortedBy(DBModel::Instance().dbMQuestCache.GetAllRecords(),
                    [](const auto& quest) { return std::tuple(quest->quest_kind, quest->quest_id); });
}

// Rebuilds the achieved lists from nothing, which also drops daily and weekly rewards that can no
// longer be claimed. The time and the flag are set here because IsNeedResearch measures from this
// call.
std::vector<QuestInfo> QuestModel::GetQuestInfos() {
    m_LastSearchUt = AppTime::UnixTime();
    m_IsNeedResearch = false;
    m_AchievedLists.clear();
    std::vector<QuestInfo> infos;
    for (const auto& quest : GetMasterQuests())
        if (infos.emplace_back(InfoOf(quest)).CanGetReward())
            m_AchievedLists[quest->questKind()].insert(quest->quest_id);
    return infos;
}

bool QuestModel::IsExistAchieved() const {
    return std::ranges::any_of(m_AchievedLists, [](const auto& list) { return !list.second.empty(); });
}

std::map<QuestModel::QuestKind, int> QuestModel::GetAchievedCounts() const {
    std::map<QuestKind, int> counts;
    // Each kind gets a 0 first, since a kind without achieved quests may have no entry in the
    // lists.
    for (const QuestKind kind : Kinds) counts[kind] = 0;
    for (const auto& [kind, ids] : m_AchievedLists) counts[kind] = static_cast<int>(ids.size());
    return counts;
}

bool QuestModel::PullBackFarFutureProgress() {
    auto& table = DBModel::Instance().dbTQuestCache;
    const std::int64_t now = AppTime::UnixTime();
    bool isChanged = false;
    for (const auto& stored : table.GetAllRecords()) {
        if (!TimeUtil::IsFarAhead(stored->quest_ut, now)) continue;
        DBTQuest row = *stored;
        row.quest_ut = now;
        table.Upsert(row);
        isChanged = true;
    }
    // Or-ed in, so that a search already due stays due when no row was changed.
    m_IsNeedResearch |= isChanged;
    return isChanged;
}

bool QuestModel::IsNeedResearch() const {
    // A new day needs a new search even if nothing happened, as daily and weekly progress lapses
    // without any write.
    return m_IsNeedResearch || !TimeUtil::IsSameDay(m_LastSearchUt, AppTime::UnixTime());
}

RowPtr<DBMQuest> QuestModel::EarnReward(int questId) {
    const auto quest = DBModel::Instance().dbMQuestCache.Find(questId);
    if (!quest) throw RuleError("dbm_quest not found:{}", questId);
    if (!InfoOf(quest).tQuest) throw RuleError("dbt_quest not found:{}", questId);
    return Claim(quest);
}

RowList<DBMQuest> QuestModel::EarnRewardsByKind(QuestKind questKind) {
    RowList<DBMQuest> claimed;
    // A quest that one of these rewards completes waits for the next claim.
    for (const QuestInfo& info : GetQuestInfos()) {
        // CanGetReward is asked of the list made before the first claim, and Claim asks again of
        // the fresh row, so a quest whose state has changed meanwhile is not paid from old data.
        const bool isWanted = questKind == QuestKind::All || info.mQuest->questKind() == questKind;
        if (isWanted && info.CanGetReward() && Claim(info.mQuest)) claimed.push_back(info.mQuest);
    }
    return claimed;
}

// The reward is granted before the row is marked, so an exception from the grant leaves the quest
// claimable. The row is read again after the grant: a copy from before it would write back an old
// count and lose what the reward itself added.
RowPtr<DBMQuest> QuestModel::Claim(const RowPtr<DBMQuest>& quest) {
    if (!InfoOf(quest).CanGetReward()) return nullptr;
    InventoryModel::Instance().EarnReward(quest->ToRewardInfo());
    // The reward may have advanced this very quest.
    DBTQuest row = *InfoOf(quest).tQuest;
    row.state = static_cast<int>(AchieveState::Earned);
    DBModel::Instance().dbTQuestCache.Upsert(row);
    m_AchievedLists[quest->questKind()].erase(quest->quest_id);
    m_IsNeedResearch = true;
    return quest;
}

QuestModel::Check QuestModel::Always(int count) {
    return [count](const QuestInfo&) { return count; };
}

// Completions are gathered during Advance and passed on in one step afterwards: an event that
// finishes two daily quests adds 2 to the quests that count them. A count of 0 is passed on too,
// and Advance ignores it.
void QuestModel::Verify(QuestType questType, const Check& onCheck) {
    int dailyDone = 0;
    int weeklyDone = 0;
    Advance(questType, onCheck, [&](const DBMQuest& quest) {
        // Nobody has to share the game to finish the day.
        if (quest.IsDaily() && questType != QuestType::ShareApp) ++dailyDone;
        if (quest.IsWeekly()) ++weeklyDone;
    });
    VerifyCompleteDailyQuests(dailyDone);
    VerifyCompleteWeeklyQuests(weeklyDone);
}

// Each quest achieved here adds 1 to the AchieveCompleteDailyQuest quests, and the weekly ones
// finished by that go on to the weekly count. Quests achieved in this step are not added to the
// daily count again, so the chain cannot feed itself.
void QuestModel::VerifyCompleteDailyQuests(int count) {
    Advance(QuestType::CompleteDailyQuests, Always(count), [this](const DBMQuest&) {
        int weeklyDone = 0;
        Advance(QuestType::AchieveCompleteDailyQuest, Always(1),
                [&](const DBMQuest& quest) { weeklyDone += quest.IsWeekly(); });
        VerifyCompleteWeeklyQuests(weeklyDone);
    });
}

void QuestModel::VerifyCompleteWeeklyQuests(int count) {
    // Without a callback the chain ends here.
    Advance(QuestType::CompleteWeeklyQuests, Always(count));
}

void QuestModel::Advance(QuestType questType, const Check& onCheck,
                         const std::function<void(const DBMQuest&)>& onAchieved) {
    DBModel& db = DBModel::Instance();
    for (const auto& quest : OrEmpty(db.dbMQuestCache.FindByQuestType(questType))) {
        const QuestInfo info = InfoOf(quest);
        const int count = onCheck(info);
        if (count <= 0 || !IsContains(Kinds, quest->questKind())) continue;

        const int total = SaturatingAdd(info.Count(), count);
        // Being achieved is a single step: with cond_count 10, a count of 8 and 3 more, the total
        // is 11 and the quest is achieved. A further 1 stores 12 but keeps the state, with no
        // second notice.
        const bool isAchievedNow = info.IsUnachieved() && total >= quest->cond_count;
        // Progress made while the clock is behind the stamp belongs to the stamp's period, which must not move back:
        // a day after the earlier date would then start a new period.
        const std::int64_t now = AppTime::UnixTime();
        // The row is stored before the notice and the callback, so that whatever these set off
        // reads the new count and state.
        db.dbTQuestCache.Upsert(
            {.quest_id = quest->quest_id,
             .quest_ut = info.IsCurrent() ? std::max(info.tQuest->quest_ut, now) : now,
             .count = total,
             .state = static_cast<int>(isAchievedNow ? AchieveState::Achieved : info.achieveStateNow())});
        if (!isAchievedNow) continue;
        AchieveAction(info);
        if (onAchieved) onAchieved(*quest);
    }
}

void QuestModel::AchieveAction(const QuestInfo& quest) {
    m_IsNeedResearch = true;
    // Entered directly, so that IsExistAchieved and GetAchievedCounts are right before the next
    // search.
    m_AchievedLists[quest.mQuest->questKind()].insert(quest.mQuest->quest_id);
    // The name holds together, but a notice too long for one line breaks between the colon and the name.
    std::string name = quest.GetName();
    // Erases by the length of the space, as a no-break space takes two bytes in UTF-8.
    for (const std::string_view space : {std::string_view(" "), std::string_view("\u00A0")})
        while (name.starts_with(space)) name.erase(0, space.size());
    NoticeManager::Push(AppRes::ToText(AppRes::Str::msg_quest_achieve_notice) + ": " + name);
    AppRes::Play(AppRes::Sound::Achieve);
    SendKPILog(*quest.mQuest);
}

// Achievements reached within one second go out as one event.
void QuestModel::SendKPILog(const DBMQuest& quest) {
    if (!quest.IsAchievement()) return;
    // The first achievement in an empty cache schedules the event, so this test must come before
    // the push. The exchange empties the cache again, and the next achievement starts a new
    // second.
    if (m_KPIAchieveCache.empty())
        TimeEvent::DelayCall(
            1, Bind(*this, [this] { FirebaseModel::LogEventAchieve(std::exchange(m_KPIAchieveCache, {})); }));
    m_KPIAchieveCache.push_back(quest.quest_id);
}

}  // namespace loam
