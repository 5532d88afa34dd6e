/*
 * Drops bodies into a strip of water and compares the simulated heights with the mesh that shows
 * them. The mesh lags the heights by one frame, so tests keep the old heights, step, and then
 * compare. Vertex 2 * i + 1 is the surface point of cell i, at 0.5 plus a fifth of its height. The
 * last test pushes a body with the keys.
 */
#include <fmt/core.h>

#include "battle/stage/WaterRWaver.h"
#include "engine/input/Input.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

class WaterTest : public RenderTest {
protected:
    // Its surface lies at y = 0.
    WaterRWaver& Water(float width, int steps) {
        // At rest the surface is at 0.5 in the mesh, so in the world it is at -1 + 2 * 0.5 = 0.
        Object& water = Spawn(fmt::format(R"(<Object pos="0 -1 0" scale="{} 2">
            <WaterRWaver waveUpdateLoop="{}"/><MeshRenderer material="Water"/></Object>)",
                                          width, steps));
        Step();
        return *water.Get<WaterRWaver>();
    }

    // Sinks a body through the surface for one frame.
    void Splash(float width) {
        Object& body = Spawn(fmt::format(
            R"(<Object pos="0.01 0 0"><RigidBody useGravity="false"/><Collider size="{} 1 1"/></Object>)", width));
        body.Get<RigidBody>()->SetVelocity({0, -4, 0});
        Step();
        body.Destroy();
    }
};

TEST_F(WaterTest, TheWidthGivesTheCells) {
    // There are 20 cells to a unit, rounded down, and no fewer than two: 0.125 gives 2.5, so 2,
    // and 0.01 gives 0.2, raised to 2.
    for (const auto& [width, cells] : {std::pair(2.5f, 50u), {0.125f, 2}, {0.01f, 2}})
        EXPECT_EQ(Water(width, 1).Heights().size(), cells);
}

TEST_F(WaterTest, ASplashSpreadsAndShowsAFrameLater) {
    Spawn(R"(<Object pos="0 0 -5"><Camera isOrthographic="true" orthographicSize="6.4"/></Object>)");
    const WaterRWaver& water = Water(7, 1);
    const Mesh& mesh = water.GetObject().Get<MeshRenderer>()->GetMesh();
    Splash(0.05f);
    // A width of 7 makes 140 cells, so cell 70 is at the middle, and the narrow body dents it
    // without touching cell 71.
    const float dent = water.Heights()[70];
    ASSERT_LT(dent, -0.2f);
    EXPECT_EQ(water.Heights()[71], 0);
    EXPECT_EQ(mesh.vertices[141].y, 0.5f);

    Step();
    EXPECT_FLOAT_EQ(mesh.vertices[141].y, dent * 0.2f + 0.5f);
    EXPECT_FLOAT_EQ(water.Heights()[69], dent * 0.998f);
    EXPECT_FLOAT_EQ(water.Heights()[71], dent * 0.998f);
    Step(20);
    Render();
    EXPECT_GT(Pixel({360, 540}).b, 0.5f);
    EXPECT_THAT(Pixel({360, 700}), IsColor("#000000"));
}

TEST_F(WaterTest, TheMeshShowsWholeWavesEvenWhenTheStepsLapTheBuffers) {
    const WaterRWaver& water = Water(100, 9);
    const Mesh& mesh = water.GetObject().Get<MeshRenderer>()->GetMesh();
    Splash(150);
    for (int frame = 0; frame < 30; ++frame) {
        const std::vector<float> heights(water.Heights().begin(), water.Heights().end());
        // Guards against comparing still water, which would match at any lag.
        ASSERT_NE(heights[1000], 0);
        Step();
        for (size_t i = 0; i < heights.size(); ++i) ASSERT_EQ(mesh.vertices[2 * i + 1].y, heights[i] * 0.2f + 0.5f);
    }
    water.GetObject().Destroy();
    Step();
}

TEST_F(WaterTest, TheKeysPushAndLiftABody) {
    const RigidBody& body =
        *Spawn(R"(<Object><RigidBody useGravity="false"/><ForceMovement/></Object>)").Get<RigidBody>();
    Input::Feed(KeyInput{Key::Left, true});
    Input::Feed(KeyInput{Key::Space, true});
    RunFor(1);
    EXPECT_NEAR(body.Velocity().x, -15, 1);
    EXPECT_NEAR(body.Velocity().y, 8, 0.1f);
}

}  // namespace
}  // namespace loam
