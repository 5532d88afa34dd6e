/*
 * Checks the master rows that give the player something: items, drops, loot boxes, login and time
 * bonuses, and quests. CheckRewards runs the five checks in turn. They share only the Checker,
 * which keeps the tables it has read and collects the faults, so a fault in one check does not
 * stop the next. Tables whose rows carry a reward are walked through RewardRows, which checks the
 * reward itself and hands the same rows back, so that each caller adds only what is particular to
 * its table.
 */
#include "Check.h"
#include "database/master/MasterTables.h"
#include "framework/util/TimeUtil.h"

namespace loam {
namespace {

// The rows of a table that carry a reward, checked for it.
template <class T>
const std::vector<Row<T>>& RewardRows(Checker& checker) {
    for (const Row<T>& row : checker.Rows<T>()) {
        // Row<T> depends on T, so calling row.RequireRow<DBMItem> directly would need the keyword
        // template; through a plain Place it does not.
        const Place& place = row;
        const RewardInfo reward = row.ToRewardInfo();
        // Each comparison adds 0 or 1. A row with gold 100 and item_id 5 gives 2 and a row with no
        // reward gives 0, and both are faults.
        const int kinds = (reward.gold > 0) + (reward.gem > 0) + (reward.item_id > 0) + (reward.character_id > 0);
        place.Require(kinds == 1, "a reward has exactly one kind, and this has {}", kinds);
        // RequireRow reports an unknown id and gives null, so the count is judged only for an item
        // that exists.
        if (reward.item_id > 0 && place.RequireRow<DBMItem>(reward.item_id))
            place.Require(reward.item_count > 0, "an item needs an item_count");
        if (reward.character_id > 0 && place.RequireRow<DBMCharacter>(reward.character_id))
            place.RequireRow<DBMCharacterRarity>(reward.rarity);
    }
    // The table has been read by now, so this gives the cached rows and reads no file again.
    return checker.Rows<T>();
}

void CheckItems(Checker& checker) {
    for (const auto& item : checker.Rows<DBMItem>()) {
        item.RequireText(item.name_key);
        item.RequireText(item.info_key);
        item.RequireSprite("item/" + item.iconKey());
        item.RequireEnum<DBMItem::ItemKind>("item_kind", item.item_kind);
        item.RequireEnum<DBMItem::EquipKind>("equip_kind", item.equip_kind);
        item.RequireEnum<DBMItem::BuffType>("buff_type", item.buff_type);
        // For a key, value is the id of a loot box, so it must name a row there.
        if (item.itemKind() == DBMItem::ItemKind::LootBoxKey) item.RequireRow<DBMLootBox>(item.value);
        // The remainder keeps the low KindCount bits of equipable_kind, one for each kind. With
        // three kinds the divisor is 8: a value of 10 leaves 2 and passes, while 8 leaves 0 and is
        // a fault, since its only bit belongs to no kind.
        if (item.itemKind() == DBMItem::ItemKind::Artifact)
            item.Require(item.equip_kind > 0 && item.equipable_kind % (1 << DBMCharacter::KindCount) > 0,
                         "nobody can wear it without an equip_kind and an equipable_kind");
    }
}

void CheckDrops(Checker& checker) {
    for (const auto& drop : RewardRows<DBMAreaDrop>(checker)) drop.RequireRow<DBMArea>(drop.area_id);
    for (const auto& drop : RewardRows<DBMEnemyDrop>(checker)) drop.RequireRow<DBMEnemy>(drop.enemy_id);
}

void CheckLootBoxes(Checker& checker) {
    // The ids of the boxes that have contents. The details must all be read before the boxes are
    // looked at, or a box could be called empty too early.
    std::set<int> filled;
    for (const auto& detail : checker.Rows<DBMLootBoxDetail>()) {
        detail.RequireRow<DBMLootBox>(detail.loot_box_id);
        detail.RequireRow<DBMCharacterRarity>(detail.rarity);
        RequireWeight(detail, "box_rate", detail.box_rate);
        filled.insert(detail.loot_box_id);
    }
    for (const auto& box : checker.Rows<DBMLootBox>()) {
        box.RequireText(box.name_key);
        box.RequireText(box.info_key);
        box.RequireSprite("sys/" + box.icon_key);
        box.Require(filled.contains(box.loot_box_id), "the box has no rows in {}", DBMLootBoxDetail::TableName);
    }
}

void CheckBonuses(Checker& checker) {
    // The days that have a reward, by calendar. Two rewards on one day count once.
    std::map<int, std::set<int>> days;
    for (const auto& detail : RewardRows<DBMLoginBonusDetail>(checker)) {
        detail.RequireRow<DBMLoginBonus>(detail.login_bonus_id);
        days[detail.login_bonus_id].insert(detail.login_day);
    }
    RequireChains(checker, &DBMLoginBonus::prev_login_bonus_id);
    for (const auto& calendar : checker.Rows<DBMLoginBonus>()) {
        calendar.RequireText(calendar.name_key);
        if (calendar.next_login_bonus_id > 0) calendar.RequireRow<DBMLoginBonus>(calendar.next_login_bonus_id);
        for (const auto& date : {calendar.open_dt, calendar.close_dt})
            if (date)
                calendar.Require(TimeUtil::Parse(*date).has_value(), "\"{}\" is no date; an open end is null", *date);
        // A calendar without any detail gets an empty set here, which the next check reports.
        const std::set<int>& own = days[calendar.login_bonus_id];
        // The set is sorted and has no repeats, so if it starts at 1 and its last day equals its
        // size, there is no gap. Days 1, 2 and 4 end at 4 but number 3, which is a fault. The test
        // for empty comes first because begin and rbegin may not be read from an empty set.
        calendar.Require(!own.empty() && *own.begin() == 1 && *own.rbegin() == std::ssize(own),
                         "the calendar needs a reward on every day from 1 to its last");
    }
    for (const auto& bonus : RewardRows<DBMTimeBonus>(checker))
        bonus.Require(bonus.delay_min > 0, "delay_min must be above 0");
}

// Checks what the quest's conditions name, and gives the number of values that its texts are filled with.
int CheckConditions(const Row<DBMQuest>& quest) {
    using enum DBMQuest::QuestType;
    // What the value names depends on the quest type. Where it names a row, zero or less names
    // none and is not looked up.
    const int value = quest.cond_value1;
    switch (quest.questType()) {
        case StartMission:
        case ClearStage:
        case ClearStageExcellent:
        case ClearMission:
            if (value > 0) quest.RequireRow<DBMArea>(value);
            return 2;
        case BeatEnemy:
        case BeatBoss:
            if (value > 0) quest.RequireRow<DBMEnemy>(value);
            return 2;
        case EarnItem:
            if (value > 0) quest.RequireRow<DBMItem>(value);
            return 2;
        case DrawLootBox:
            if (value > 0) quest.RequireRow<DBMCharacter>(value);
            return 2;
        // Here the second value names a rarity and the first a character kind, so this case goes
        // on into the check of the kind and gives one more value to the texts.
        case MergeToRarity:
            if (quest.cond_value2 > 0) quest.RequireRow<DBMCharacterRarity>(quest.cond_value2);
            [[fallthrough]];
        case JoinChara:
        case EnhanceChara:
        case MergeChara:
        case RankupByKind:
            quest.Require(value <= DBMCharacter::KindCount, "there is no character kind {}", value);
            return quest.questType() == MergeToRarity ? 3 : 2;
        // A number without a name is reported here. A named type without a case above passes, and
        // its texts may use {0} to {3}.
        default: quest.RequireEnum<DBMQuest::QuestType>("quest_type", quest.quest_type); return 4;
    }
}

void CheckQuests(Checker& checker) {
    for (const auto& quest : RewardRows<DBMQuest>(checker)) {
        quest.Require(quest.IsDaily() || quest.IsWeekly() || quest.IsAchievement(), "quest_kind cannot be {}",
                      quest.quest_kind);
        quest.Require(quest.cond_count > 0, "cond_count must be above 0");
        // The number depends on the quest type, so it must be known before the two texts are
        // checked.
        const int valueCount = CheckConditions(quest);
        quest.RequireText(quest.name_key, valueCount);
        quest.RequireText(quest.info_key, valueCount);
        // RequireText looks only at the default language, so the leading space is looked for in
        // each language here. A language without the name is passed over.
        for (int language = 0; language < AppRes::LanguageCount; ++language) {
            const Checker::Texts& texts = checker.TextsOf(static_cast<AppRes::Language>(language));
            if (const auto name = texts.find(quest.name_key); name != texts.end())
                quest.Require(name->second.starts_with(' '), "{} follows a colon, so it must begin with a space",
                              quest.name_key);
        }
    }
}

}  // namespace

void CheckRewards(Checker& checker) {
    CheckItems(checker);
    CheckDrops(checker);
    CheckLootBoxes(checker);
    CheckBonuses(checker);
    CheckQuests(checker);
}

}  // namespace loam
