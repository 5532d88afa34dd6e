/*
 * Sets a follower at x 12 and reads what it does to the main camera, which belongs to a separate
 * object and starts at x 0.
 */
#include "battle/stage/AttractCamera.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class AttractCameraTest : public EngineTest {
protected:
    Object& m_Camera = *Spawn(R"(<Object use="Stage/Cameras"/>)").Find("mainCamera");
    AttractCamera& m_Follow =
        *Spawn(R"(<Object pos="12 0 0"><AttractCamera offset="0 6 -13"/></Object>)").Get<AttractCamera>();
};

TEST_F(AttractCameraTest, ItEasesTowardItsObjectWithinTheArea) {
    Object& carried = Object::Create("carried");
    m_Follow.AddSyncObject(carried);
    Step(1, Time::FixedStep * 1.5f);
    // A tenth of the way from 0 to 12.
    EXPECT_FLOAT_EQ(m_Camera.Position().x, 1.2f);

    m_Follow.SetMoveArea({{0, 5}, {10, 0}});
    m_Follow.ForceAdjust();
    EXPECT_EQ(m_Camera.Position(), Vec3(10, 6, -13));
    m_Follow.SetAdjustSmoothing(0.5f);
    m_Follow.SetMoveArea({{0, 4}, {10, 1}});
    m_Follow.SetUseXYPlane(false);
    m_Follow.ForceAdjust();
    // An adjust smoothing of 0.5 goes half the way into the area: x 11 lies between 12 and the
    // edge at 10, z -11 between -13 and 4 - 13 = -9.
    EXPECT_EQ(carried.Position(), Vec3(11, 6, -11));

    Object& newer = Spawn("<Object><AttractCamera/></Object>");
    EXPECT_EQ(AttractCamera::Instance(), newer.Get<AttractCamera>());
}

TEST_F(AttractCameraTest, AShakeSwingsBothWaysAndEndsWhereItBegan) {
    // At 0 the camera no longer eases toward x 12, so the shake swings about x 0.
    m_Follow.SetSmoothing(0);
    m_Follow.Shake(1);
    std::vector<float> places;
    for (int frame = 0; frame < 70; ++frame, Step(1, 1 / 128.f)) places.push_back(m_Camera.Position().x);
    EXPECT_NEAR(std::ranges::max(places), 0.5f, 0.01f);
    EXPECT_NEAR(std::ranges::min(places), -0.5f, 0.01f);
    // The shake still runs after 60 steps, 0.47 s, and is over after 70, 0.55 s.
    EXPECT_NE(places[60], 0);
    EXPECT_EQ(m_Camera.Position(), Vec3(0, 6, -13));
}

}  // namespace
}  // namespace loam
