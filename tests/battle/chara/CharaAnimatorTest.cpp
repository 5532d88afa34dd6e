/*
 * Checks the character animator on a guard's rig: when a state restarts, how a stretched speed
 * outlives a pause, when the end of a state is reported, and what facing does to the attack's
 * events. The fixture spawns the rig anew for each test.
 */
#include "battle/chara/CharaAnimator.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class CharaAnimatorTest : public EngineTest {
protected:
    // Members are initialized before this body runs, so the rig already exists when the frame
    // passes.
    CharaAnimatorTest() { Step(); }

    CharaAnimator& m_Chara = *Spawn(R"(<Object><CharaAnimator/>
        <Object use="Rigs/guard_1101"><AnimationEvent/></Object></Object>)")
                                  .Get<CharaAnimator>();
    Animator& m_Player = *m_Chara.GetAnimator();
};

TEST_F(CharaAnimatorTest, PlayIfRestartsOnlyAfterAStop) {
    m_Chara.PlayIf("Move");
    Step(5);
    m_Chara.PlayIf("Move");
    EXPECT_GT(m_Player.NormalizedTime("Move"), 0);
    m_Chara.Stop().PlayIf("Move");
    EXPECT_EQ(m_Player.NormalizedTime("Move"), 0);
    EXPECT_TRUE(m_Chara.IsPlaying("Move"));
}

TEST_F(CharaAnimatorTest, ResumeRestoresTheStretchedSpeed) {
    // Fitting the whole clip into a quarter of its length takes speed 4, which Resume has to bring
    // back.
    m_Chara.Play("Idle", m_Player.Length("Idle") / 4).Pause();
    Step(5);
    EXPECT_EQ(m_Player.NormalizedTime("Idle"), 0);
    m_Chara.Resume();
    EXPECT_FLOAT_EQ(m_Player.Speed("Idle"), 4);
}

TEST_F(CharaAnimatorTest, ReportsAStatesEndOnce) {
    int ends = 0;
    m_Chara.Play("Missing").OnComplete([&] { ++ends; });
    EXPECT_EQ(ends, 1);

    m_Chara.PlayRecover([&] { ++ends; });
    RunFor(0.9f);
    EXPECT_EQ(ends, 1);
    RunFor(2);
    EXPECT_EQ(ends, 2);

    m_Chara.PlayAttack([&] { ++ends; });
    // Switching the object off in mid-attack drops the callback, so the count stays at 2.
    m_Chara.GetObject().SetActive(false);
    m_Chara.GetObject().SetActive(true);
    RunFor(2);
    EXPECT_EQ(ends, 2);
}

TEST_F(CharaAnimatorTest, RelaysTheAttacksEventsWhicheverWayItFaces) {
    std::vector<int> events;
    m_Chara.onEventAction.Set(m_Chara, [&](int number) { events.push_back(number); });
    m_Chara.SetRight(true);
    // The second call must not mirror the figure back: x stays at -1.
    m_Chara.SetRight(true);
    m_Chara.PlayAttack();
    RunFor(2);
    EXPECT_EQ(events, (std::vector{1, 2, 3, 4}));
    EXPECT_EQ(m_Chara.GetObject().LocalScale(), Vec3(-1, 1, 1));
}

}  // namespace
}  // namespace loam
