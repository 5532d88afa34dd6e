/*
 * Draws an area's nodes level by level from one seeded generator, then derives the links from the
 * finished positions without drawing again. GenerateArea sorts the templates into pools, has
 * GenerateStages place and number the nodes, and passes the row to CreateStageLinks. Each draw
 * moves the generator on, so a draw added, dropped or moved changes what a seed gives from there
 * on.
 */
#include "gamestate/models/AreaGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "framework/util/AppTime.h"
#include "framework/util/Extensions.h"
#include "framework/util/XORandom.h"
#include "gamestate/models/RuleError.h"
#include "gamestate/models/WeightedPick.h"

namespace loam::AreaGenerator {

namespace {

// How far a node may stray from its column and its level.
constexpr float PosBlur = 0.1f;

using Nodes = std::vector<DBTStage>;

struct Pools {
    // The least likely first.
    RowList<DBMAreaStage> enemy;
    // Those of `enemy` without elites and gimmicks.
    RowList<DBMAreaStage> plain;
    RowList<DBMAreaStage> boss;

    explicit Pools(const RowList<DBMAreaStage>& templates) {
        for (const auto& stage : templates) {
            if (stage->stageKind() == DBMAreaStage::StageKind::Enemy) enemy.push_back(stage);
            if (stage->IsBossStage()) boss.push_back(stage);
        }
        // Sorted before `plain` is filled, so that `plain` takes over the order. The order decides
        // which template a roll lands on and is part of what a seed means.
        enemy = SortedBy(std::move(enemy), &DBMAreaStage::stage_rate);
        for (const auto& stage : enemy)
            if (stage->IsPlainStage()) plain.push_back(stage);
    }
};

RuleError NoStage() {
    return RuleError("StageId is not set.");
}

// Shuffles the five columns, keeps the first few and sorts them, so no column comes twice and the
// nodes run from left to right. With a count of 3, a shuffle to 1, -2, 0, 2, -1 gives -2, 0, 1. A
// count above 5 would make the resize add extra columns at 0.
std::vector<float> PickupNodeXs(XORandom& rand) {
    const int count = rand.Range(MinNodeInLevel, MaxNodeInLevel + 1);
    std::vector<float> columns{-2, -1, 0, 1, 2};
    XORShuffle(columns, rand);
    columns.resize(count);
    std::ranges::sort(columns);
    return columns;
}

// Draws without regard to stage_rate, unlike PickupStage.
int PickupAnyStage(XORandom& rand, const RowList<DBMAreaStage>& pool) {
    if (pool.empty()) throw NoStage();
    return GetXORandom(pool, rand)->stage_id;
}

int PickupStage(XORandom& rand, const RowList<DBMAreaStage>& pool) {
    const int roll = rand.Range(0, TotalWeight(pool, &DBMAreaStage::stage_rate));
    const auto* stage = PickByWeight(pool, &DBMAreaStage::stage_rate, roll, std::greater_equal());
    if (!stage) throw NoStage();
    return (*stage)->stage_id;
}

Nodes GenerateStages(XORandom& rand, const DBMArea& mArea, const Pools& pools) {
    Nodes nodes;
    const auto append = [&](int stageId, int level, float x, float y) {
        nodes.push_back(
            {.no = static_cast<int>(nodes.size()) + 1, .stage_id = stageId, .level = level, .x = x, .y = y});
    };
    const auto heightOf = [](int level) { return static_cast<float>(level - 1) * NodeYGap; };

    // With a stage_max of 10, levels 1 to 9 get several nodes each and level 10 the final one.
    // With 1, the final node is the whole map.
    for (int level = 1; level < mArea.stage_max; ++level) {
        for (const float column : PickupNodeXs(rand)) {
            // The first level is drawn from the plain stages, so an area does not open with an
            // elite or a gimmick. An id that is not positive falls through to the weighted draw.
            int stageId = level == 1 ? PickupAnyStage(rand, pools.plain) : 0;
            if (stageId <= 0) stageId = PickupStage(rand, pools.enemy);
            // Two statements fix which value is drawn first. Inside one argument list the compiler
            // could call them in either order.
            const float jitterX = rand.Range(-1.f, 1.f);
            const float jitterY = rand.Range(-1.f, 1.f);
            append(stageId, level, column + PosBlur * jitterX, heightOf(level) + PosBlur * jitterY);
        }
    }
    const int finalId = PickupAnyStage(rand, mArea.UseAreaBoss() && !pools.boss.empty() ? pools.boss : pools.plain);
    // Appended last because AreaModel takes the highest number for the final stage. AreaModel also
    // compares this level with the same maximum to tell whether a map still fits its route.
    append(finalId, std::max(mArea.stage_max, 1), 0, heightOf(mArea.stage_max));
    return nodes;
}

void LinkToNearest(const Nodes& from, const Nodes& to, DBTArea& area) {
    for (const DBTStage& node : from) {
        // Distance is measured along x with the jitter included. On a tie the node that comes
        // first in `to` wins. `to` must not be empty, which holds because a level exists only
        // through its nodes.
        const auto nearest =
            std::ranges::min_element(to, {}, [&](const DBTStage& other) { return std::abs(other.x - node.x); });
        area.AddLink(node.no, nearest->no);
    }
}

// The level with more nodes goes first, from the outside in; then the other, from the inside out.
void CreateNodeLinks(const Nodes& upper, const Nodes& lower, DBTArea& area) {
    const Nodes& larger = upper.size() < lower.size() ? lower : upper;
    const Nodes& smaller = upper.size() < lower.size() ? upper : lower;
    LinkToNearest(SortedBy(larger, [](const DBTStage& node) { return -std::abs(node.x); }), smaller, area);
    // Reaches nodes that no one chose in the first pass. With the larger level at 0, 1, 2 and the
    // smaller at -2, 1, all three choose 1, and this pass joins -2 to 0.
    LinkToNearest(SortedBy(smaller, [](const DBTStage& node) { return std::abs(node.x); }), larger, area);
}

}  // namespace

void CreateStageLinks(DBTArea& area) {
    std::map<int, Nodes> levels;
    for (const DBTStage& node : area.stages) levels[node.level].push_back(node);
    // Goes from the lowest level up and looks one level down, so each neighbouring pair is linked
    // once and the first level has nothing below it to join.
    for (const auto& [level, upper] : levels)
        if (const auto lower = levels.find(level - 1); lower != levels.end())
            CreateNodeLinks(upper, lower->second, area);
}

DBTArea GenerateArea(int seed, const AreaInfo& area) {
    XORandom rand(seed);
    // A fresh row, into which just the state and the time of the old one are copied. Stars and a
    // reset mark are not carried over.
    DBTArea row;
    row.area_id = area.mArea->area_id;
    row.seed = seed;
    row.state = area.tArea ? area.tArea->state : 0;
    row.stages = GenerateStages(rand, *area.mArea, Pools(area.mStages));
    CreateStageLinks(row);
    row.last_ut = area.tArea ? area.tArea->last_ut : AppTime::UnixTime();
    return row;
}

}  // namespace loam::AreaGenerator
