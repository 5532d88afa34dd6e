/*
 * Checks the master table rows: the order in which the caches' indexes give a group, and how rows
 * work out levelled values, item bonuses, equip rules and colours. The order cases share a helper
 * that sends rows through JSON into a fresh cache and reads one column back, so encoding, import,
 * grouping and sorting are tested together. The other cases call the methods of single rows. Many
 * expected numbers sit on rounding edges or just outside a range.
 */
#include <gmock/gmock.h>

#include "database/master/MasterTables.h"
#include "framework/core/GameSettings.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using testing::ElementsAre;

// Imports the rows and gives one column of a group, in the order of the index.
template <class Cache, class Row, class Id>
std::vector<int> Indexed(const RowList<Row>* (Cache::*find)(Id) const, int Row::*column, const std::vector<Row>& rows) {
    Cache cache;
    cache.ImportJson(JsonParser::Encode(rows));
    // Importing the same rows again must replace the first import; if it added to it, the values
    // would come back twice.
    cache.ImportJson(JsonParser::Encode(rows));
    // No case has a row under key 11, and a missing group must be null rather than an empty list.
    EXPECT_EQ((cache.*find)(Id{11}), nullptr);
    std::vector<int> values;
    if (const RowList<Row>* group = (cache.*find)(Id{1}))
        for (const auto& row : *group) values.push_back((*row).*column);
    return values;
}

using MasterRowsTest = EngineTest;

TEST_F(MasterRowsTest, IndexesHaveTheOrderThatDrawsRelyOn) {
    EXPECT_THAT(Indexed(&DBMCharacterSkillCache::FindByCharacterId, &DBMCharacterSkill::skill_id,
                        {{1, 9, 5}, {2, 1, 1}, {1, 8, 5}, {1, 10, 1}}),
                ElementsAre(10, 8, 9));
    EXPECT_THAT(Indexed(&DBMAreaStageCache::FindByAreaId, &DBMAreaStage::stage_id, {{1, 2}, {1, 1}}),
                ElementsAre(1, 2));
    EXPECT_THAT(Indexed(&DBMAreaEnemyCache::FindByAreaId, &DBMAreaEnemy::enemy_id, {{1, 1, 50}, {1, 3, 5}, {1, 2, 5}}),
                ElementsAre(2, 3, 1));
    // Rows of 100 and more come first from the highest down, then the rest from the lowest up:
    // 250, 100, 100, 5, 50. The two at 100 are ordered by detail_no, 2 before 5.
    EXPECT_THAT(Indexed(&DBMAreaDropCache::FindByAreaId, &DBMAreaDrop::detail_no,
                        {{1, 1, 50}, {1, 5, 100}, {1, 3, 5}, {1, 4, 250}, {1, 2, 100}}),
                ElementsAre(4, 2, 5, 3, 1));
    EXPECT_THAT(Indexed(&DBMEnemyDropCache::FindByEnemyId, &DBMEnemyDrop::detail_no,
                        {{1, 1, 1, 30}, {1, 2, 5, 100}, {1, 3, 1, 100}, {1, 1, 2, 10}}),
                ElementsAre(3, 2, 1, 1));
    EXPECT_THAT(Indexed(&DBMLoginBonusDetailCache::FindByLoginBonusId, &DBMLoginBonusDetail::item_id,
                        {{1, 3, 1, 31}, {1, 1, 2, 12}, {1, 1, 1, 11}}),
                ElementsAre(11, 12, 31));
    EXPECT_THAT(Indexed(&DBMTalentCache::FindByUnlockId, &DBMTalent::talent_id, {{1, 0}, {3, 1}, {2, 1}}),
                ElementsAre(2, 3));
    EXPECT_THAT(Indexed(&DBMQuestCache::FindByQuestType, &DBMQuest::quest_id,
                        {{.quest_id = 10, .quest_kind = 2, .quest_type = 1},
                         {.quest_id = 50, .quest_kind = 1, .quest_type = 1}}),
                ElementsAre(50, 10));

    // Enough ties for a sort that is not stable to show itself.
    std::vector<DBMLootBoxDetail> ties = {{1, 100, 70}};
    std::vector<int> expected;
    for (int rarity = 40; rarity > 0; --rarity) {
        ties.push_back({1, rarity, 5});
        expected.push_back(rarity);
    }
    // The row at 70 goes in first and must come out last, while the 40 rows at 5 keep their
    // imported order.
    expected.push_back(100);
    EXPECT_EQ(Indexed(&DBMLootBoxDetailCache::FindByLootBoxId, &DBMLootBoxDetail::rarity, ties), expected);
}

TEST_F(MasterRowsTest, CurvesTruncateAndDoNotClamp) {
    const auto enemy = JsonParser::Decode<DBMEnemy>(
        R"({"life_min":100,"life_max":1000,"exp_min":10,"exp_max":500,"move_min":1,"move_max":2})");
    // Level 1 gives the minimum and level 99 the maximum, so a level adds 900 / 98, about 9.18.
    // Level 2 is 109.18, cut to 109; levels 0 and 100 run on past the ends to 90.8 and 1009.18.
    for (const auto& [lv, life] : {std::pair(0, 90), {1, 100}, {2, 109}, {50, 550}, {99, 1000}, {100, 1009}})
        EXPECT_EQ(enemy.GetLife(lv), life) << lv;
    EXPECT_EQ(enemy.GetExp(10), 55);
    EXPECT_EQ(enemy.GetMove(50), 1.5f);

    DBMArea area{.stage_max = 10, .enemy_lv_min = 1, .enemy_lv_max = 30, .gold_min = 7, .gold_max = 107};
    // The share is stage / stage_max: 1 + 29 * 5 / 10 = 15.5, cut to 15. A stage_max of 0 must
    // give the minimum instead of dividing by zero.
    EXPECT_EQ(area.GetEnemyLv(5), 15);
    EXPECT_EQ(area.GetGoldBase(10), 107);
    area.stage_max = 0;
    EXPECT_EQ(area.GetEnemyLv(5), 1);
    EXPECT_EQ(area.GetGoldBase(0), 7);

    const DBMAreaStage stage{.epw_min = 2, .epw_max = 6};
    EXPECT_EQ(stage.GetEnemyCountPerWave(5, 10), 4);
    EXPECT_EQ(stage.GetEnemyCountPerWave(3, 0), 0);
}

TEST_F(MasterRowsTest, ItemsKnowTheirBearersSlotsAndBonuses) {
    using Kind = DBMCharacter::CharacterKind;
    using Slot = DBTCharacter::EquipSlot;
    DBMItem item{.item_kind = 1, .equipable_kind = 5, .buff_type = 2, .val_str = 15, .val_luk = -15};
    for (const auto& [kind, may] :
         {std::pair(Kind::None, false), {Kind::Fighter, true}, {Kind::Tank, false}, {Kind::Wizzard, true}})
        EXPECT_EQ(item.IsEquipable(kind), may);
    // Buff type 2 takes a percentage: 15 percent of 99 is 14.85. The cut goes towards zero, so the
    // negative bonus gives -14 and not -15.
    EXPECT_EQ(item.GetSTR(99), 14);
    EXPECT_EQ(item.GetLUK(99), -14);

    item.item_kind = 2;
    item.buff_type = 0;
    // equipable_kind is still 5 here, so it is the changed item_kind that rules the Fighter out.
    EXPECT_FALSE(item.IsEquipable(Kind::Fighter));
    EXPECT_EQ(item.GetSTR(99), 15);

    for (const int kind : {0, 1, 7, 10, 12}) {
        item.equip_kind = kind;
        EXPECT_EQ(item.IsMatchSlot(Slot::EquipMain), kind == 1 || kind == 7) << kind;
        EXPECT_EQ(item.IsMatchSlot(Slot::EquipSub), kind == 10 || kind == 12) << kind;
    }
}

TEST_F(MasterRowsTest, ColoursOutOfRangeFallBack) {
    const GameSettings& settings = GameSettings::InstanceOrDefault();
    EXPECT_EQ(DBMCharacter::RarityToColor(5), settings.ColorRarityLegendary);
    for (const int value : {-1, 0, 6}) {
        EXPECT_EQ(DBMCharacter::RarityToColor(value), settings.ColorRarityNone);
        EXPECT_EQ(DBMSkill{.skill_kind = value}.ToSkillColor(), settings.ColorSkillKinds[0]);
    }
}

}  // namespace
}  // namespace loam
