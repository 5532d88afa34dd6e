/*
 * Checks clip playback on a small figure: poses, events, speed, fades, clocks, and what happens
 * when listeners or bones interfere. The fixture overlays a clip file, spawns a figure with an
 * Animator and puts a listener on the same object. Tests then start clips and advance frames of a
 * quarter second, comparing bone transforms and the text the listener has gathered. The last cases
 * load clip files without playing them.
 */
#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

struct Ear : Component, AnimationListener {
    void OnClipEvent(std::string_view call, int value) override {
        // An event without a call adds just its number, so "1Step2" is an unnamed event of value 1
        // followed by Step with 2.
        heard += std::string(call) + std::to_string(value);
        // Runs while the Animator is still handing out events, which lets a test restart or
        // destroy it in the middle of a frame.
        if (then) then();
    }
    std::string heard;
    Action then;
};

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        Resources::Overlay("Clips/test", R"(<clips>
            <clip name="Walk" length="0.1" loop="true">
              <track node="arm" property="y" keys="0:4"/><track node="absent" property="x" keys="0:1"/>
              <event time="0.08" call="Step" value="2"/><event time="0" value="1"/>
            </clip>
            <clip name="Hit" length="1">
              <track node="arm" property="x" keys="0:0 1:8:Linear"/>
              <track node="arm" property="scale" keys="0:1 1:3:Step"/>
              <event time="0.1" value="3"/><event time="0.2" value="4"/><event time="1" value="5"/>
            </clip></clips>)");
        // The arm rests at x 1 with scale 2, so a test can tell values laid over the rest pose
        // from values that replace it. No node is called "absent", and that track must do no harm.
        Object& figure = Spawn(R"(<Object name="figure"><Animator clips="test"/>
            <Object name="arm" pos="1 0" scale="2"><Object name="hair"/></Object></Object>)");
        m_Animator = figure.Get<Animator>();
        m_Ear = &figure.Add<Ear>();
        m_Arm = figure.Find("arm");
    }
    void Quarters(int count) { Step(count, 0.25f); }

    Handle<Animator> m_Animator;
    Handle<Ear> m_Ear;
    Handle<Object> m_Arm;
};

TEST_F(AnimatorTest, LaysValuesOverTheRestPoseAndStaysAtTheEnd) {
    m_Animator->Play("Hit");
    m_Animator->SetSpeed("Hit", 2);
    m_Animator->Play("Missing");
    Quarters(1);
    // A quarter second at double speed is clip time 0.5: the track gives 4, added to the resting
    // 1. Scale multiplies instead, so the last key gives 2 * 3 = 6.
    EXPECT_EQ(m_Arm->LocalPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(m_Arm->LocalScale().x, 2);
    Quarters(4);
    EXPECT_EQ(m_Arm->LocalScale().x, 6);
    EXPECT_EQ(m_Animator->NormalizedTime("Hit"), 1);
    EXPECT_FALSE(m_Animator->IsPlaying());
    EXPECT_EQ(m_Ear->heard, "345");

    m_Animator->Play("Hit");
    EXPECT_EQ(m_Animator->NormalizedTime("Hit"), 0);
    m_Animator->Stop();
    EXPECT_EQ(m_Arm->LocalPosition(), Vec3(1, 0, 0));
}

TEST_F(AnimatorTest, ALongFrameSkipsNoEventAndAStartTimeSkipsThoseBeforeIt) {
    m_Animator->Play("Walk");
    Quarters(1);
    // A frame of 0.25 covers two and a half rounds of 0.1. Events fall at 0, 0.08, 0.1, 0.18 and
    // 0.2, in order of time although the file lists 0.08 first.
    EXPECT_EQ(m_Ear->heard, "1Step21Step21");
    EXPECT_NEAR(m_Animator->NormalizedTime("Walk"), 2.5, 1e-4);
    m_Ear->heard.clear();
    m_Animator->Play("Hit", 0.15f);
    Quarters(1);
    EXPECT_EQ(m_Ear->heard, "4");
}

TEST_F(AnimatorTest, AListenerMayRestartOrDestroyIt) {
    m_Ear->then = [&] { m_Animator->Play("Walk"); };
    m_Animator->Play("Hit");
    Quarters(2);
    // Event 3 restarts the Animator with Walk, so event 4 of the same frame is dropped. In the
    // next frame Walk's first event restarts it again before Step is reached.
    EXPECT_EQ(m_Ear->heard, "31");
    int calls = 0;
    m_Ear->then = [&] {
        ++calls;
        m_Animator->GetObject().Destroy();
    };
    Quarters(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorTest, CrossFadesFromThePresentPoseOnItsOwnClock) {
    m_Animator->Play("Walk");
    Quarters(1);
    Time::SetScale(0);
    m_Animator->CrossFade("Hit", 0.5f);
    Quarters(1);
    // With time scaled to 0 neither the fade nor the clip moves, so Walk's pose stays.
    EXPECT_EQ(m_Arm->LocalPosition(), Vec3(1, 4, 0));
    m_Animator->SetClock(Clock::Unscaled);
    Quarters(1);
    // Halfway through the fade, Hit stands at 0.25 and gives (3, 0). The middle between that and
    // the old pose (1, 4) is (2, 2).
    EXPECT_EQ(m_Arm->LocalPosition(), Vec3(2, 2, 0));
    Quarters(1);
    EXPECT_EQ(m_Arm->LocalPosition(), Vec3(5, 0, 0));
}

TEST_F(AnimatorTest, LeavesUntrackedValuesAlone) {
    m_Animator->Play("Hit");
    // Set after Play, so a rotation remembered at the start and written back would show.
    for (Object* bone : m_Arm->Tree()) bone->SetLocalRotation(AboutZ(30));
    Quarters(1);
    m_Animator->CrossFade("Walk", 0.5f);
    Quarters(3);
    for (const Object* bone : m_Arm->Tree()) EXPECT_EQ(bone->LocalRotation(), AboutZ(30));
}

// Run under the address sanitizer, this also tells that nothing is written to a bone once it is freed.
TEST_F(AnimatorTest, MovesBonesThatLeaveTheFigureUntilTheyAreDestroyed) {
    Resources::Overlay("Clips/sway", R"(<clips><clip name="Sway" length="1">
        <track node="arm" property="x" keys="0:0 1:8:Linear"/><track node="hair" property="y" keys="0:0 1:4:Linear"/>
        </clip></clips>)");
    Object& figure = Spawn(R"(<Object><Animator clips="sway" autoPlay="Sway"/><Object name="arm"/>
        <Object name="hair"/></Object>)");
    Object &arm = *figure.Find("arm"), &hair = *figure.Find("hair");
    Quarters(1);
    hair.SetParent(Spawn("<Object/>"), Keep::Local);
    Quarters(1);
    EXPECT_EQ(hair.LocalPosition(), Vec3(0, 2, 0));
    EXPECT_EQ(arm.LocalPosition(), Vec3(4, 0, 0));
    hair.Destroy();
    Quarters(2);
    arm.Destroy();
    Quarters(1);
    EXPECT_EQ(figure.Get<Animator>()->NormalizedTime("Sway"), 1);
}

TEST_F(AnimatorTest, AFaultyClipNamesFileAndLine) {
    for (const std::string fault :
         {R"(<track node="a" property="spin" keys="0:0"/>)", R"(<track node="a" property="x" keys="0:0:Wobble"/>)",
          R"(<track node="a" property="x" keys="1:0 0:1"/>)", R"(<track node="a" property="x" keys="0"/>)",
          R"(<track node="a" keys="0:0"/>)", R"(<event time="2"/>)", R"(<event time="0" volume="1"/>)", "<key/>"}) {
        Resources::Overlay("Clips/bad", "<clips><clip name=\"A\" length=\"1\">\n" + fault + "</clip></clips>");
        EXPECT_THAT([] { AnimationClip::Find("bad/A"); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr("Clips/bad.xml:2:")))
            << fault;
    }
}

TEST_F(AnimatorTest, EveryPackedClipSetLoads) {
    const auto resources = Resources::List("Clips");
    // An empty list would let the loop below pass without loading a thing.
    EXPECT_GT(resources.size(), 1u);
    for (const std::string& resource : resources) EXPECT_TRUE(ClipSet::Find(resource.substr(resource.find('/') + 1)));
}

}  // namespace
}  // namespace loam
