/*
 * Decides whether stored progress still counts, and writes a quest's texts. GetName and GetInfo
 * fetch a format by the quest's keys and pass it to FormatQuestInfo, where the quest's type
 * decides whether a condition value is the id of a row, a kind, a rarity or a plain number.
 */
#include "gamestate/info/QuestInfo.h"

#include "database/core/DBModel.h"
#include "database/master/RowName.h"
#include "engine/text/TextLayout.h"
#include "framework/core/AppRes.h"
#include "framework/core/AppText.h"
#include "framework/util/FormatText.h"

namespace loam {

namespace {

using AppRes::Str;

// The name of the row that a condition points at. Id 0 means any.
template <class Table>
std::string NameIn(const Table& table, int id, std::string any = {}) {
    return TextLayout::KeepWhole(id == 0 ? any : NameOf(table.Find(id), AppRes::ToText(Str::unknown)));
}

std::string KindEmoji(int kind) {
    // Kinds count from 1 and the offset from 0, so kind 1 asks for kind_fighter itself. A kind of
    // 0 or less adds no emoji.
    return kind > 0 ? AppRes::ToTag(AppRes::Emoji::kind_fighter, kind - 1) : std::string();
}

std::string RarityText(int rarity) {
    return rarity > 0 ? TextLayout::KeepWhole(AppRes::ToText(Str::rarity_common, rarity - 1)) : std::string();
}

std::string FormatQuestInfo(const std::string& format, const DBMQuest& quest) {
    using enum DBMQuest::QuestType;
    const DBModel& db = DBModel::Instance();
    const int value = quest.cond_value1;
    // The count is the first argument for every type, so the conditions start at the second.
    const auto fill = [&](const auto&... conditions) { return FormatText(format, quest.cond_count, conditions...); };
    switch (quest.questType()) {
        case StartMission:
        case ClearStage:
        case ClearStageExcellent:
        case ClearMission: return fill(NameIn(db.dbMAreaCache, value));
        case BeatEnemy: return fill(NameIn(db.dbMEnemyCache, value, AppRes::ToText(Str::name_enemy)));
        case BeatBoss: return fill(NameIn(db.dbMEnemyCache, value, AppRes::ToText(Str::name_boss)));
        case JoinChara:
        case EnhanceChara:
        case MergeChara:
        case RankupByKind: return fill(KindEmoji(value));
        // The rarity from cond_value2 goes before the kind from cond_value1, so the arguments run
        // against the order of the fields.
        case MergeToRarity: return fill(RarityText(quest.cond_value2), KindEmoji(value));
        case EarnItem: return fill(NameIn(db.dbMItemCache, value));
        case DrawLootBox: return fill(NameIn(db.dbMCharacterCache, value));
        default: return fill(value, quest.cond_value2, quest.cond_value3);
    }
}

}  // namespace

bool QuestInfo::IsCurrent() const {
    if (!tQuest) return false;
    if (mQuest->IsDaily()) return tQuest->IsToday();
    // An achievement has no period, so its progress stays current once there is any.
    return mQuest->IsWeekly() ? tQuest->IsThisWeek() : mQuest->IsAchievement();
}

std::string QuestInfo::GetName() const {
    return FormatQuestInfo(AppText::GetStrNoBreak(mQuest->name_key), *mQuest);
}

std::string QuestInfo::GetInfo() const {
    return FormatQuestInfo(AppText::GetStr(mQuest->info_key), *mQuest);
}

}  // namespace loam
