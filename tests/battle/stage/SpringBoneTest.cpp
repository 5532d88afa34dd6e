/*
 * Checks that spring bones lag behind an owner that moves, hang where they should and hold still
 * through a pause. The tests of the bare bone measure its tip from the owner, so an owner moved
 * down shows as a tip that goes up. The guide's face is run with time stopped, when its animation
 * and mane must move all the same.
 */
#include "battle/stage/FaceActor.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

class SpringBoneTest : public EngineTest {
protected:
    Vec3 Arm() const { return m_Owner.Find("tip")->Position() - m_Owner.Position(); }

    Object& m_Owner = Spawn(R"(<Object><SpringBone2D rootBones="root"/>
        <Object name="root"><Object name="tip" pos="1 0 0"/></Object></Object>)");
};

TEST_F(SpringBoneTest, ABoneTrailsItsOwnerAndSettlesALittleBelowItsRest) {
    for (const float facing : {1.f, -1.f}) {
        m_Owner.SetLocalScale({facing, 1, 1});
        // Drops what the bone kept from the other facing, so that it starts anew from the mirrored
        // pose.
        m_Owner.Get<SpringBone2D>()->ClearPositions();
        RunFor(3);
        // Where gravity and the spring balance.
        EXPECT_NEAR(Arm().y / Arm().x * facing, -9.8f / 100, 0.002f);
        m_Owner.SetPosition(m_Owner.Position() - Vec3(0, 0.6f, 0));
        Step();
        // The tip hung at about -0.1, so one left wholly behind by the drop of 0.6 would stand
        // near 0.5.
        EXPECT_GT(Arm().y, 0.3f);
    }
}

TEST_F(SpringBoneTest, APauseHoldsTheBonesAndLeavesThemSound) {
    Step(5);
    const Vec3 before = Arm();
    Time::SetScale(0);
    Step(5);
    EXPECT_LT(glm::distance(Arm(), before), 1e-5f);
    Time::SetScale(1);
    Step();
    EXPECT_LT(glm::distance(Arm(), before), 0.01f);
}

// While time stands still the springs do nothing, but a bone still trails an owner that is moved.
TEST_F(SpringBoneTest, AnOwnerMovedDuringAPauseDrawsItsBonesBehindIt) {
    Step(5);
    Time::SetScale(0);
    m_Owner.SetPosition(m_Owner.Position() - Vec3(0, 0.6f, 0));
    Step();
    EXPECT_GT(Arm().y, 0.3f);
    // The tip turns about the root at its distance of 1 and is not stretched.
    EXPECT_NEAR(glm::length(Arm()), 1, 1e-4f);
    const Vec3 trailing = Arm();
    Step(5);
    EXPECT_LT(glm::distance(Arm(), trailing), 1e-5f);
}

using GuideTest = RenderTest;

TEST_F(GuideTest, TheFaceTalksAndItsManeSwingsWhileTheGameIsPaused) {
    Time::SetScale(0);
    Object& canvas = Spawn(R"(<Object><Canvas/><Object use="Stage/Guide" active="false"/></Object>)");
    FaceActor& face = *canvas.GetInChildren<FaceActor>();
    face.Show();
    Step(10);
    // Showing a face that is already up must not send Idle back to its start.
    face.Show();
    EXPECT_GT(face.FaceAnimator()->GetAnimator()->NormalizedTime("Idle"), 0);

    face.PlayTalk();
    const Object& lock = *canvas.Find("mane_1_2");
    std::vector<float> turns;
    for (int frame = 0; frame < 120; ++frame, Step()) turns.push_back(lock.LocalRotation().z);
    const auto [least, most] = std::ranges::minmax(turns);
    EXPECT_GT(most - least, 0.01f);
    // The larger swing to either side: the mane has to move, but within bounds.
    EXPECT_LT(std::max(most, -least), 0.3f);
    Render();
    EXPECT_THAT(Pixel({360, 790}), testing::Not(IsColor("#000000")));

    face.Hide();
    EXPECT_FALSE(face.IsVisible());
    EXPECT_EQ(face.FaceAnimator()->LastStateName(), "");
}

}  // namespace
}  // namespace loam
