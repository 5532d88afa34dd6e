/*
 * Builds stage scenes from inline XML and checks the ground mesh, the backdrop layers and the
 * scattered decorations by reading back vertices, positions and colours. The ground tests go
 * through one helper that makes a terrain from a seed and hands out its mesh. The backdrop tests
 * need a camera, since layers are placed relative to the main camera, and they step frames before
 * measuring. Distances on the screen are taken after the horizon's bend, as that is what the
 * player sees.
 */
#include <cmath>

#include "battle/stage/PostEffectRoundHorizon.h"
#include "battle/stage/StageBackground.h"
#include "battle/stage/StageDecorator.h"
#include "battle/stage/TerrainRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class TerrainTest : public EngineTest {
protected:
    // The last child is read after the call because it holds the ground just made. The result is a
    // reference into that child's renderer, so a test that compares two grounds must copy the
    // first.
    const Mesh& Create(int seed, int tile1 = 3, int tile2 = 10) {
        m_Terrain.Get<TerrainRenderer>()->CreateTerrain(tile1, tile2, 0.5f, seed);
        return m_Terrain.Children().back()->Get<MeshRenderer>()->GetMesh();
    }

    Object& m_Terrain = Spawn(R"(<Object><TerrainRenderer terrainMeshRendererBase="base" terrainHeight="1"/>
        <Object name="base"><TerrainMeshRenderer/><MeshRenderer/></Object></Object>)");
};

TEST_F(TerrainTest, ASeedRepeatsTheGround) {
    const Mesh first = Create(7), drawn = Create(0);
    // 25 rows of 20 cells with 18 vertices each: 25 * 20 * 18 = 9000.
    EXPECT_EQ(first.vertices.size(), 9000u);
    EXPECT_EQ(Create(7).vertices, first.vertices);
    EXPECT_EQ(Create(7).uvs, first.uvs);
    EXPECT_NE(Create(8).vertices, first.vertices);
    // Seed 0 stands for no fixed seed: two calls with it give different grounds.
    EXPECT_NE(Create(0).vertices, drawn.vertices);
}

TEST_F(TerrainTest, NoSeedRaisesSpikes) {
    // About one seed in thirty reaches negative noise coordinates.
    for (int seed = 1; seed <= 150; ++seed, Step()) {
        // With terrainHeight 1 the heights must stay within 0 to 1. By the rate above, 150 seeds
        // include about five of the rare kind.
        const auto [low, high] = std::ranges::minmax(Create(seed).vertices, {}, [](const Vec3& v) { return v.y; });
        ASSERT_GE(low.y, 0) << seed;
        ASSERT_LE(high.y, 1) << seed;
    }
}

TEST_F(TerrainTest, OddRowsAreShiftedAndEachPointTakesTheTileOfItsHeight) {
    const Mesh& mesh = Create(7);
    // Rows are numbered from -10, so row -9 starts at vertex 1 * 20 * 18 = 360.
    const auto rowStart = [&](int row) { return mesh.vertices[(row + 10) * 20 * 18]; };
    EXPECT_NEAR(rowStart(-9).x - rowStart(-10).x, 0.8660254f, 1e-5f);
    // In C++ -9 % 2 is -1, not 1, so an odd row below zero is compared with one above it to show
    // that both are shifted alike.
    EXPECT_EQ(rowStart(-9).x, rowStart(1).x);
    EXPECT_EQ(rowStart(-9).z, -13.5f);

    for (size_t first = 0; first < mesh.vertices.size(); first += 3) {
        for (size_t point = 0; point < 3; ++point) {
            // The atlas has 8 tiles to a side. Tile 3 has its centre at (3.5, 7.5); tile 10 is in
            // column 10 % 8 = 2 of the next row down, at (2.5, 6.5). Points above half the height
            // take the first tile.
            const Vec2 cellCenter = mesh.vertices[first + point].y > 0.5f ? Vec2(3.5f, 7.5f) : Vec2(2.5f, 6.5f);
            // Channel n of the UVs, read at a triangle's first vertex, names the tile of the
            // triangle's corner n.
            ASSERT_EQ(mesh.uvs[point][first] * 8.f, cellCenter);
        }
    }
}

using BackdropTest = EngineTest;

TEST_F(BackdropTest, LayersFollowDriftWrapAndFade) {
    Spawn(R"(<Object use="Stage/Cameras"/>)");
    Object& backdrop = Spawn(R"(<Object><StageBackground backParts="fixed carried"/>
        <Object name="fixed"><StageBackParts layerWidth="10"/><SpriteRenderer color="#ffffff80"/></Object>
        <Object name="carried">
          <StageBackParts layerWidth="10" valueScrollX="0" autoScrollXPerSec="2" isKeepZ="true" keepZ="20"/>
        </Object></Object>)");
    Camera::Main()->GetObject().SetPosition({31, 6, -13});
    Step(61);
    // The drift is laid in steps of half a pixel.
    const auto& carried = *backdrop.Find("carriedLayer")->Get<StageBackLayer>();
    const float step = carried.DriftStep(*Camera::Main());
    ASSERT_GT(step, 0);
    // One second of drift at 2 units a second takes x from the camera's 31 to 33, and keepZ puts z
    // at -13 + 20 = 7. Rounding to a step may miss by half of one.
    EXPECT_LE(glm::distance(carried.GetObject().Position(), Vec3(33, 0, 7)), step / 2 + 1e-4f);
    std::vector<float> places;
    for (const auto& copy : backdrop.Find("fixedLayer")->Children()) places.push_back(copy->Position().x);
    // The children keep their order while their places wrap, so the copy at 20 comes last although
    // it stands leftmost.
    EXPECT_EQ(places, (std::vector<float>{30, 40, 50, 20}));

    const Renderer& picture = *backdrop.Find("fixed0")->Get<Renderer>();
    const float authored = picture.GetColor().a;
    // Each share is of the authored alpha, not of the one set before, and a value above 1 counts
    // as 1.
    for (const auto& [alpha, share] : {std::pair(0.5f, 0.5f), {0.25f, 0.25f}, {1.4f, 1}}) {
        backdrop.Get<StageBackground>()->SetAlpha(alpha);
        Step(2);
        EXPECT_EQ(picture.GetColor().a, authored * share);
    }
}

// A slow drift, as of the home's clouds, moves by a quarter to a half of a pixel of the screen at a time and stays in
// place between, without a tremble, so that the frames between its steps look the same; it keeps within a quarter of
// a pixel of where the drift would put it.
TEST_F(BackdropTest, ASlowDriftMovesInSmallStepsAndKeepsItsPace) {
    Spawn(R"(<Object use="Stage/Cameras"/>)");
    Object& backdrop = Spawn(R"(<Object><StageBackground backParts="clouds"/>
        <Object name="clouds" pos="0 4.6 16"><StageBackParts layerWidth="15" valueScrollX="0.2" autoScrollXPerSec="-0.12"/>
        </Object></Object>)");
    Step(1);
    const Camera& camera = *Camera::Main();
    // Where a point shows on the screen, through the horizon's bend.
    const auto screenX = [&](const Vec3& world) {
        const Vec3 viewport = camera.WorldToViewport(world);
        return PostEffectRoundHorizon::Instance().ViewportToDestUV(Vec2(viewport)).x *
               static_cast<float>(Screen::Size().x);
    };
    const Object& middle = *backdrop.Find("clouds1");
    const float start = screenX(middle.Position());
    // The pixels that one world unit covers at this spot, times the drift's 0.12 units a second.
    const float pixelsPerSecond = 0.12f * (screenX(middle.Position() + Vec3(1, 0, 0)) - start);
    float last = start;
    int moves = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        Step(1);
        const float now = screenX(middle.Position());
        EXPECT_NEAR(now, start - pixelsPerSecond * Time::Delta() * static_cast<float>(frame), 0.25f + 1e-3f) << frame;
        // An exact comparison: a tremble, however small, would count as a move and fail the lower
        // bound below.
        if (now == last) continue;
        EXPECT_GE(std::abs(now - last), 0.2f) << frame;
        EXPECT_LE(std::abs(now - last), 0.5f + 1e-3f) << frame;
        ++moves;
        last = now;
    }
    // Two seconds at a few pixels a second.
    EXPECT_GE(moves, static_cast<int>(pixelsPerSecond * 2 * 2));
    // Steps of a quarter pixel give at most four moves a pixel, and steps of half a pixel at least
    // two. At 5 pixels a second that allows 20 to 41 moves.
    EXPECT_LE(moves, static_cast<int>(std::ceil(pixelsPerSecond * 2 * 4)) + 1);
}

using DecoratorTest = EngineTest;

TEST_F(DecoratorTest, ItKeepsClearOfTheSpheresAndReplacesItsCopies) {
    Object& stage = Spawn(R"(<Object><StageDecorator decorations="bush" noiseLevel="0"/>
        <Object name="bush" pos="0 0.25 0"/><Object name="decorateRoot"/>
        <Object name="unset" active="false"><Collider shape="Sphere" radius="2.2"/></Object></Object>)");
    stage.Get<StageDecorator>()->DecorateRandom();
    stage.Get<StageDecorator>()->DecorateByPerlinNoise();
    const auto& copies = stage.Find("decorateRoot")->Children();
    // Both passes ran without a frame between them, yet the root holds the copies of one pass, so
    // the second removed the first's at once.
    ASSERT_EQ(copies.size(), 4u * (24 - 9));
    EXPECT_EQ(copies[0]->Name(), "bush_0001_-6_00");
    EXPECT_EQ(copies[0]->Position(), Vec3(-6, 0.25f, 0));
}

}  // namespace
}  // namespace loam
