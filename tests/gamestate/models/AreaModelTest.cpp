/*
 * Checks the maps of the areas: how a seed becomes linked nodes, when an area opens or has its map
 * drawn anew, and how enemies are picked. Several tests swap the master tables for a few rows, so
 * that results can be worked out by hand. UnlockAreas puts opening and redrawing into effect, so
 * tests clear or reserve first and call it afterwards. Random choices are checked by running a
 * copy of the shared generator beside it.
 */
#include <set>

#include "framework/util/XORandom.h"
#include "gamestate/RuleChecks.h"
#include "gamestate/models/AreaGenerator.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/EnemyModel.h"

namespace loam {
namespace {

class AreaModelTest : public GameStateTest {
protected:
    static AreaModel& Areas() { return AreaModel::Instance(); }
    static RowPtr<DBTArea> Map(int areaId) { return Areas().GetAreaInfo(areaId).tArea; }
    static bool ClearFinalStage(int areaId) { return Areas().ClearStage(areaId, Map(areaId)->stages.back().no, 2); }
};

// Saved seeds must go on giving the maps that they gave.
TEST_F(AreaModelTest, ASeedGivesOneMapForGood) {
    SetMaster("dbm_area", R"([{"area_id":1,"stage_max":4,"use_area_boss":1}])");
    SetMaster("dbm_area_stage",
              R"([{"area_id":1,"stage_id":1,"stage_rate":5}, {"area_id":1,"stage_id":2,"stage_rate":3},
        {"area_id":1,"stage_id":3,"elite_spawn":1}, {"area_id":1,"stage_id":4,"stage_rate":2,"gimmick_need":5},
        {"area_id":1,"stage_id":8,"stage_kind":1}, {"area_id":1,"stage_id":9,"stage_kind":1}])");
    const struct {
        int stageId, level;
        float x, y;
    } expected[] = {
        {1, 1, -0.0512f, -0.0860f}, {2, 1, 1.0171f, 0.0790f}, {2, 1, 1.9260f, -0.0008f}, {4, 2, -2.0608f, 1.4002f},
        {2, 2, -0.0735f, 1.5774f},  {1, 2, 1.9209f, 1.5030f}, {1, 3, -2.0418f, 2.9735f}, {1, 3, 0.9290f, 2.9690f},
        {1, 3, 2.0518f, 2.9179f},   {9, 4, 0, 4.5f}};
    const DBTArea map = AreaGenerator::GenerateArea(12345, Areas().GetAreaInfo(1));
    ASSERT_EQ(map.stages.size(), std::size(expected));
    for (const DBTStage& node : map.stages) {
        const auto& [stageId, level, x, y] = expected[node.no - 1];
        EXPECT_EQ(std::pair(node.stage_id, node.level), std::pair(stageId, level));
        // The expected places are rounded to four decimals, hence the tolerance.
        EXPECT_LT(glm::distance(node.xy(), Vec2(x, y)), 1e-4f);
    }
}

TEST_F(AreaModelTest, NodesLinkToTheirNearestFromTheOutsideIn) {
    DBTArea map;
    for (const auto& [level, x] : {std::pair(1, -2.05f),
                                   {1, 1.97f},
                                   {2, -1.02f},
                                   {2, 0.03f},
                                   {2, 0.98f},
                                   {3, -1.f},
                                   {3, 1.f},
                                   {4, 0.f},
                                   {4, 2.f}})
        map.stages.push_back({.no = static_cast<int>(map.stages.size()) + 1, .level = level, .x = x});
    // Links go to the nearest node of the next level: 4 at 0.03 leads to 7 at 1, 0.97 away, and
    // not to 6 at -1, 1.03 away. A node that is nobody's nearest is still reached, as 4 is from 2,
    // 1.94 away, and not from 1, 2.08 away. The order of the links is compared too.
    AreaGenerator::CreateStageLinks(map);
    EXPECT_EQ(map.links,
              (std::vector<DBTStageLink>{{1, 3}, {2, 5}, {2, 4}, {3, 6}, {5, 7}, {4, 7}, {7, 9}, {6, 8}, {7, 8}}));
}

TEST_F(AreaModelTest, EveryNodeOfARealMapLiesOnAWayToTheFinalStage) {
    for (const AreaInfo& area : Areas().GetAreaInfos()) {
        for (int seed = 0; seed < 100 && area.mArea->coming_soon == 0; ++seed) {
            const DBTArea map = AreaGenerator::GenerateArea(seed, area);
            std::set<int> entered, left;
            for (const DBTStageLink& link : map.links) {
                ASSERT_EQ(map.FindStage(link.to_no)->level, map.FindStage(link.from_no)->level + 1);
                left.insert(link.from_no);
                entered.insert(link.to_no);
            }
            for (const DBTStage& node : map.stages) {
                // Only the first level lacks a way in and only the last node a way out. As links
                // climb one level at a time, that puts each node on a full route.
                ASSERT_EQ(entered.contains(node.no), node.level > 1);
                ASSERT_EQ(left.contains(node.no), node != map.stages.back());
            }
            ASSERT_EQ(area.GetAreaStage(map.stages.back().stage_id)->IsBossStage(), area.mArea->UseAreaBoss());
        }
    }
}

TEST_F(AreaModelTest, AreasOpenInTurnAndStayClearedThroughAReset) {
    using Unlocked = AreaModel::Unlocked;
    SetMaster(
        "dbm_area",
        R"([{"area_id":1,"stage_max":3}, {"area_id":2,"unlock_area":1,"stage_max":1}, {"area_id":3,"unlock_area":1,"coming_soon":1}])");
    // The first value tells whether anything changed, the second which area was opened, with 0 for
    // none.
    EXPECT_EQ(Areas().UnlockAreas(), (Unlocked{true, 1}));
    // A stage that is not the final one gives false, and the later clear with fewer stars does not
    // lower the 3.
    EXPECT_FALSE(Areas().ClearStage(1, 1, 3));
    Areas().ClearStage(1, 1, 1);
    EXPECT_EQ(Areas().GetAreaInfo(1).GetStage(1)->stars, 3);
    EXPECT_EQ(RefusalOf([] { Areas().ClearStage(2, 1, 1); }), "area2 not found.");
    EXPECT_EQ(RefusalOf([] { Areas().ClearStage(1, 99, 1); }), "stage99 not found in area1.");

    // This is a copy, so it stands where the shared generator stood. A call that changes nothing
    // still takes ten numbers from the shared one, and the copy needs ten to catch up.
    XORandom draws = XORandom::Shared();
    EXPECT_EQ(Areas().UnlockAreas(), Unlocked());
    for (int i = 0; i < 10; ++i) draws.NextUInt();
    EXPECT_EQ(XORandom::Shared().NextUInt(), draws.NextUInt());

    EXPECT_TRUE(ClearFinalStage(1));
    Areas().ReserveResetArea(1);
    const auto old = Map(1);
    // The hour passes so that a last_ut written anew by the reset would differ from the old one.
    m_UnixSeconds += Hour;
    EXPECT_EQ(Areas().UnlockAreas(), (Unlocked{true, 2}));
    EXPECT_NE(Map(1)->seed, old->seed);
    EXPECT_EQ(Map(1)->last_ut, old->last_ut);
    EXPECT_TRUE(Map(1)->IsCleared() && !Map(1)->IsAllCleared() && !Map(1)->IsNeedReset());
    EXPECT_EQ(Map(2)->stages.size(), 1u);
    // Area 3 has no map, and a reset must not give it one.
    Areas().ResetArea(3);
    EXPECT_FALSE(Map(3));
}

// A route given more levels since its map was saved: the saved map is drawn anew, and the area stays cleared.
TEST_F(AreaModelTest, AMapOfAShorterRouteIsDrawnAnew) {
    SetMaster("dbm_area", R"([{"area_id":1,"stage_max":3}, {"area_id":2,"unlock_area":1,"stage_max":2}])");
    Areas().UnlockAreas();
    ClearFinalStage(1);
    Areas().UnlockAreas();
    EXPECT_EQ(Map(2)->stages.back().level, 2);
    const auto old = Map(1);
    EXPECT_EQ(Areas().UnlockAreas(), AreaModel::Unlocked());

    SetMaster("dbm_area", R"([{"area_id":1,"stage_max":5}, {"area_id":2,"unlock_area":1,"stage_max":2}])");
    // The redraw counts as a change but opens no area, hence the 0. It happens once: the call at
    // the end finds a map of the right length and does nothing.
    EXPECT_EQ(Areas().UnlockAreas(), (AreaModel::Unlocked{true, 0}));
    EXPECT_NE(Map(1)->seed, old->seed);
    EXPECT_EQ(Map(1)->stages.back().level, 5);
    EXPECT_TRUE(Map(1)->IsCleared());
    EXPECT_EQ(Areas().UnlockAreas(), AreaModel::Unlocked());
}

TEST_F(AreaModelTest, AnAreaWithoutAPlainTemplateIsRefused) {
    SetMaster("dbm_area_stage", R"([{"area_id":1,"stage_id":1,"stage_rate":5,"elite_spawn":1}])");
    EXPECT_EQ(RefusalOf([] { Areas().UnlockAreas(); }), "StageId is not set.");
}

TEST_F(AreaModelTest, EnemiesArePickedByWeightFromASubset) {
    SetMaster("dbm_enemy", R"([{"enemy_id":1},{"enemy_id":2},{"enemy_id":3},{"enemy_id":4}])");
    SetMaster("dbm_area_enemy",
              R"([{"area_id":1,"enemy_id":1,"enemy_rate":5}, {"area_id":1,"enemy_id":2,"enemy_rate":3},
        {"area_id":1,"enemy_id":3}, {"area_id":1,"enemy_id":4,"enemy_rank":2}, {"area_id":2,"enemy_id":9,"enemy_rate":7}])");
    const EnemyModel& model = EnemyModel::Instance();
    const auto idOf = [](const EnemyInfo& enemy) { return enemy.mEnemy->enemy_id; };

    XORandom draws = XORandom::Shared();
    const auto [enemies, totalRate] = model.GetNormalEnemiesInArea(1);
    // The rates 5 and 3 add up to 8, and the list has the higher id first: a draw of 0 to 2 gives
    // enemy 2 and a higher one enemy 1. Enemy 3 has no rate and is not picked. The copy stays in
    // step because each pick takes one number.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(idOf(model.PickupEnemy(enemies, totalRate)), draws.Range(0, 8) < 3 ? 2 : 1);
    std::set<std::vector<int>> subsets;
    for (int i = 0; i < 100; ++i) subsets.insert(Column(model.GetNormalEnemiesInArea(1, 2).enemies, idOf));
    // Enemy 4 is left out for its rank, so two out of three enemies make three possible pairs,
    // each with the higher id first.
    EXPECT_EQ(subsets, (std::set<std::vector<int>>{{2, 1}, {3, 1}, {3, 2}}));

    EXPECT_EQ(idOf(model.PickupBoss(1).value()), 4);
    EXPECT_FALSE(model.PickupElite(1));
    EXPECT_FALSE(model.PickupBoss(77));
    // Enemy 9 has no row in dbm_enemy, so its rate of 7 is not counted.
    EXPECT_EQ(model.GetNormalEnemiesInArea(2).totalRate, 0);
    EXPECT_EQ(RefusalOf([&] { model.PickupEnemy({}, 0); }), "Failure pickup enemy");
}

}  // namespace
}  // namespace loam
