#include <gmock/gmock.h>

#include "screens/home/mission/AreaStagePopup.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

struct StageRouteTest : EngineTest {
    // A map whose first level has nodes in neighbouring columns that stray as far as they may towards each other, and
    // the same again on the second level, with the stage played last among them.
    static AreaInfo NeighboursMap(int lastStageNo) {
        DBMArea master;
        master.area_id = 2;
        DBTArea area{.area_id = 2, .last_stage_no = lastStageNo};
        const float y1 = 0, y2 = 1.5f;
        for (const auto& [x, y] : {std::pair{-1.9f, y1},
                                   {-1.1f, y1},
                                   {0.1f, y1},
                                   {0.9f, y1},
                                   {2.f, y1},
                                   {-1.9f, y2},
                                   {-1.1f, y2},
                                   {0.1f, y2},
                                   {0.9f, y2}})
            area.stages.push_back({.no = static_cast<int>(area.stages.size()) + 1,
                                   .level = y == y1 ? 1 : 2,
                                   .x = x,
                                   .y = y,
                                   .stars = y == y1 ? 3 : 0});
        for (int no = 1; no <= 4; ++no) area.AddLink(no, no + 5);
        return {.mArea = std::make_shared<const DBMArea>(master), .tArea = std::make_shared<const DBTArea>(area)};
    }

    std::vector<const Object*> Nodes(const Object& popup) const {
        std::vector<const Object*> nodes;
        for (const auto& child : popup.Find("nodes")->Children())
            if (child->IsActive()) nodes.push_back(child.get());
        return nodes;
    }

    static float GapAcross(const Rect& left, const Rect& right) { return right.min.x - left.Max().x; }
};

// Neighbours on one level stay apart, and a cleared node's flag stays off its right-hand neighbour, however the nodes
// of the map stray.
TEST_F(StageRouteTest, NeighboursOnALevelNeverTouch) {
    Object& canvas = Spawn(R"(<Object><Canvas/><Object name="popup" use="Layouts/Home/AreaStagePopup"/></Object>)");
    Object& popup = *canvas.Find("popup");
    popup.SetActive(true);
    Step();
    // Stage 1 was played last, so its links open on the second level; a new map would open the first level.
    for (const int lastStageNo : {0, 1}) {
        popup.Get<AreaStagePopup>()->SetStageRoute(NeighboursMap(lastStageNo), false);
        Step();
        const std::vector<const Object*> nodes = Nodes(popup);
        ASSERT_EQ(nodes.size(), 9u);
        for (const auto& [left, right] : {std::pair{0, 1}, {2, 3}, {5, 6}, {7, 8}}) {
            SCOPED_TRACE(testing::Message() << "stages " << left + 1 << " and " << right + 1);
            const Rect leftBase = nodes[left]->Find("imgBase")->WorldRect();
            const Rect rightBase = nodes[right]->Find("imgBase")->WorldRect();
            EXPECT_GE(GapAcross(leftBase, rightBase), 12);
            const Object& flag = *nodes[left]->Find("imgChecked");
            if (flag.IsActiveInHierarchy()) {
                EXPECT_GE(GapAcross(flag.WorldRect(), rightBase), 4);
            }
        }
    }
}

}  // namespace
}  // namespace loam
