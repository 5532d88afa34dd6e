/*
 * Plays a reward tile's effect at three tile sizes and compares the bounds of each quad it draws
 * with the bounds of the amount's letters. The letters are measured once per size, before the
 * burst starts, so that one rectangle serves every frame.
 */
#include "engine/render/DrawList.h"
#include "gamestate/ui/RewardPanel.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using RewardSparkTest = EngineTest;

// A reward tile's sparkles burst over its picture and stay off its amount, which reads through none of them.
TEST_F(RewardSparkTest, TheBurstKeepsOffTheAmount) {
    for (const int side : {88, 104, 144}) {
        SCOPED_TRACE(side);
        Object& canvas = Spawn(R"(<Object><Canvas/><Object name="tile" use="Layouts/Kit/RewardTile" size=")" +
                               std::to_string(side) + " " + std::to_string(side) + R"("/></Object>)");
        const Object& tile = *canvas.Find("tile");
        tile.Find("label")->Get<Label>()->SetText("x20");
        Step();
        const Object& label = *tile.Find("label");
        const Rect letters = label.Get<Label>()->TextRect();
        // The text's rectangle is in the label's own space, so its corners are transformed before
        // they are compared with drawn vertices.
        const Vec2 low = Vec2(label.TransformPoint(Vec3(letters.min, 0)));
        const Vec2 high = Vec2(label.TransformPoint(Vec3(letters.Max(), 0)));
        ParticleSystem& burst = *tile.Get<RewardPanel>()->UIEffect();
        burst.Play();
        int drawn = 0;
        // The frame limit ends the loop even if the burst never reports that it has stopped.
        for (int frame = 0; frame < 60 && !burst.IsStopped(); ++frame) {
            Step();
            DrawList list;
            burst.Draw(list);
            const auto corners = list.Vertices();
            // Each sparkle is a quad of four corners.
            for (size_t first = 0; first + 4 <= corners.size(); first += 4) {
                ++drawn;
                Vec2 min(corners[first].position), max = min;
                for (size_t i = first; i < first + 4; ++i) {
                    min = glm::min(min, Vec2(corners[i].position));
                    max = glm::max(max, Vec2(corners[i].position));
                }
                // Strict comparisons let edges touch: a sparkle whose min.x equals high.x does not
                // overlap.
                const bool overlaps = min.x < high.x && max.x > low.x && min.y < high.y && max.y > low.y;
                EXPECT_FALSE(overlaps) << "frame " << frame << " sparkle " << min.x << "," << min.y << " to " << max.x
                                       << "," << max.y;
            }
        }
        // Without this count, a burst that drew nothing would pass.
        EXPECT_GT(drawn, 0);
    }
}

}  // namespace
}  // namespace loam
