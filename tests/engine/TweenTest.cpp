/*
 * Drives tweens with frames of fixed length and checks what they leave behind. Callbacks made by
 * Note append a letter to m_Log, so one string shows both the order and the number of the calls,
 * while X() reads how far the object has moved. Most movements are linear and last a multiple of a
 * quarter second, which makes the expected positions simple fractions of the way.
 */
#include <gmock/gmock.h>

#include "engine/tween/Tween.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class TweenTest : public EngineTest {
protected:
    Action Note(char mark) {
        return [this, mark] { m_Log += mark; };
    }
    static Tween MoveX(Object& object, float x, float seconds) {
        return TweenLocalPosition(object, {x, 0, 0}, seconds).SetEase(Ease::Linear);
    }
    float X() const { return m_Object.LocalPosition().x; }
    void Quarters(int count) { Step(count, 0.25f); }

    Object& m_Object = Object::Create("object");
    std::string m_Log;
};

TEST_F(TweenTest, EasesRunFromZeroToOneWithoutJumps) {
    // The enum has no count to stop at: the loop ends at the first number without a name.
    for (int number = 0; !EnumName(static_cast<Ease>(number)).empty(); ++number) {
        const auto ease = static_cast<Ease>(number);
        if (ease == Ease::Step) continue;
        // A straight line rises 0.001 between neighbouring samples, so 0.03 allows thirty times
        // that slope but no jump.
        for (float i = 0; i < 1000; ++i)
            ASSERT_NEAR(Evaluate(ease, i / 1000), Evaluate(ease, (i + 1) / 1000), 0.03) << EnumName(ease) << i;
    }
}

TEST_F(TweenTest, TakesItsStartValueWhenItBegins) {
    MoveX(m_Object, 20, 0.5f).SetDelay(0.5f).OnStart(Note('s'));
    Quarters(1);
    m_Object.SetLocalPosition({10, 0, 0});
    EXPECT_EQ(m_Log, "");
    Quarters(2);
    // At 0.75 s the movement is half done: 10 + (20 - 10) / 2 = 15. A start value taken at
    // creation, before the move to 10, would give another result.
    EXPECT_EQ(X(), 15);
    EXPECT_EQ(m_Log, "s");
}

TEST_F(TweenTest, AdvancesInCreationOrderAndStartsThoseMadeMeanwhileNextFrame) {
    // The inner call has no delay, yet 'c' must be missing after the first frame: what is made
    // during an update waits for the next one.
    DelayedCall(m_Object, 0.2f, [&] { DelayedCall(m_Object, 0, Note('c')); });
    DelayedCall(m_Object, 0.2f, Note('a'));
    MoveX(m_Object, 3, 0).OnComplete(Note('b'));
    Quarters(1);
    EXPECT_EQ(m_Log, "ab");
    EXPECT_EQ(X(), 3);
    Quarters(2);
    EXPECT_EQ(m_Log, "abc");
}

TEST_F(TweenTest, KillRunsNothingAndCompleteRunsEverythingOnce) {
    MoveX(m_Object, 9, 1).OnComplete(Note('x')).Kill();
    Tween sequence = Sequence(m_Object).Append(MoveX(m_Object, 4, 1).OnComplete(Note('a'))).AppendCallback(Note('b'));
    // By the time this runs the sequence must no longer count as playing, and completing it again
    // from inside must not log a second 'c'.
    sequence.OnComplete([&] {
        m_Log += sequence.IsPlaying() ? 'x' : 'c';
        sequence.Complete();
    });
    sequence.Complete();
    EXPECT_EQ(m_Log, "abc");
    // Two seconds outlast the one-second sequence, so a leftover callback would show here.
    Quarters(8);
    EXPECT_EQ(m_Log, "abc");
    EXPECT_EQ(X(), 4);
}

TEST_F(TweenTest, ACallbackMayEndItsOwnSequenceInAnyWay) {
    Tween outer;
    Object* owner = nullptr;
    // The lambdas hold outer and owner by reference because the loop sets both anew for each case.
    // Completing from inside still runs the rest of both rounds, "abc" twice and then 'd', though
    // the second round calls Complete again.
    const std::pair<Action, std::string> cases[] = {
        {[&] { outer.Kill(); }, "a"}, {[&] { owner->Destroy(); }, "a"}, {[&] { outer.Complete(); }, "abcabcd"}};
    for (const auto& [end, expected] : cases) {
        m_Log.clear();
        owner = &Object::Create("owner");
        const Tween inner = Sequence(m_Object).AppendCallback(Note('a')).AppendCallback(end).AppendCallback(Note('b'));
        outer = Sequence(*owner).Append(inner).AppendInterval(0.1f).AppendCallback(Note('c'));
        outer.SetLoops(2).OnComplete(Note('d'));
        Quarters(2);
        EXPECT_EQ(m_Log, expected);
    }
}

TEST_F(TweenTest, OutlastsDeactivationAndSkipsAPartWhoseTargetHasDied) {
    Object& other = Object::Create("other");
    // The dead target's part keeps its half second: at 0.75 s the second part is half done and X()
    // is 1.
    Sequence(m_Object).Append(MoveX(other, 1, 0.5f).OnComplete(Note('x'))).Append(MoveX(m_Object, 2, 0.5f));
    Quarters(1);
    other.Destroy();
    m_Object.SetActive(false);
    Quarters(2);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(m_Log, "");
}

TEST_F(TweenTest, LoopsRepeatTheirCallbacksEvenInOneLongFrame) {
    // Three rounds of 0.06 s take 0.18 s and fit into a single frame of 0.25 s.
    Sequence(m_Object)
        .AppendCallback(Note('+'))
        .AppendInterval(0.03f)
        .AppendCallback(Note('-'))
        .AppendInterval(0.03f)
        .SetLoops(3)
        .OnComplete(Note('.'));
    Quarters(1);
    EXPECT_EQ(m_Log, "+-+-+-.");
}

TEST_F(TweenTest, LoopsAndFlashesTraceTheirShapes) {
    const auto twoSteps = [&] {
        return Sequence(m_Object).Append(MoveX(m_Object, 2, 0.5f)).Append(MoveX(m_Object, 8, 0.5f));
    };
    // One value per quarter second. Where a restarting loop turns over, the next round's start
    // shows (1, 2, 5, 0), and only the last round rests on its end, 8. A yoyo turns at the end
    // value itself. A flash of 3 splits 0.75 s into three legs: 2, 0, 2.
    const std::pair<std::function<Tween()>, std::vector<float>> cases[] = {
        {[&] { return MoveX(m_Object, 2, 0.5f).SetLoops(Forever, LoopType::Yoyo); }, {1, 2, 1, 0, 1, 2}},
        {[&] { return MoveX(m_Object, 2, 1).SetFlash(2); }, {1, 2, 1, 0, 0}},
        {[&] { return MoveX(m_Object, 2, 0.75f).SetFlash(3); }, {2, 0, 2, 2}},
        {[&] { return twoSteps().SetLoops(2); }, {1, 2, 5, 0, 1, 2, 5, 8, 8}},
        {[&] { return twoSteps().SetLoops(3, LoopType::Yoyo); }, {1, 2, 5, 8, 5, 2, 1, 0, 1, 2, 5, 8}},
        {[&] { return Sequence(m_Object).Append(MoveX(m_Object, 2, 0.5f).SetLoops(Forever)); }, {1, 0, 1, 0}},
    };
    for (const auto& [make, expected] : cases) {
        // A tween starts from where the object stands, and the case before left it elsewhere.
        m_Object.SetLocalPosition(Vec3(0));
        Tween tween = make();
        std::vector<float> seen;
        while (seen.size() < expected.size()) {
            Quarters(1);
            seen.push_back(X());
        }
        EXPECT_THAT(seen, testing::Pointwise(testing::FloatNear(1e-4f), expected));
        // Two of the cases loop forever; unless completed they would go on moving the object
        // during the next case.
        tween.Complete();
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, FollowsItsClockAndWaitsWhilePaused) {
    Time::SetScale(0);
    MoveX(m_Object, 1, 0.1f).OnComplete(Note('x'));
    Sequence(m_Object).Append(TweenScale(m_Object, Vec3(2), 0.1f)).Unscaled().OnComplete(Note('a'));
    Tween paused = DelayedCall(m_Object, 0.1f, Note('b')).Pause();
    Quarters(2);
    EXPECT_EQ(m_Log, "a");
    // The scale is still zero, so the 'b' that follows shows that a delayed call does not depend
    // on it.
    paused.Play();
    Quarters(1);
    EXPECT_EQ(m_Log, "ab");
}

TEST_F(TweenTest, AnExceptionEndsOnlyWhatThrewIt) {
    // One error from the setter in three frames means that its tween ended at the first throw. The
    // sequence loses only the callback that threw and goes on to 'a'.
    TweenValue(m_Object, 0, 5, 1, [](int) { throw std::runtime_error("setter"); });
    Sequence(m_Object).AppendCallback([] { throw std::runtime_error("callback"); }).AppendCallback(Note('a'));
    Quarters(3);
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_EQ(m_Log, "a");
}

TEST_F(TweenTest, ARoutineWaitsForIt) {
    // The tween is passed by value, so the coroutine keeps its own copy after the call returns.
    const auto wait = [](Tween tween) -> Routine { co_await WaitFor(tween); };
    const RoutineHandle routine = StartRoutineOn(m_Object, wait(MoveX(m_Object, 1, 0.5f)));
    Quarters(2);
    // The tween's half second is over, but the routine goes on only in the following frame.
    EXPECT_TRUE(routine.IsRunning());
    Quarters(1);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(TweenTest, PathsJumpsAndShakesEndExactlyInPlace) {
    TweenPath(m_Object, {{3, 0, 0}, {8, 0, 0}}, 1).SetEase(Ease::Linear);
    Quarters(2);
    // Halfway in time is half the length of the path, 4 of 8, and not the middle point at 3.
    EXPECT_NEAR(X(), 4, 0.05);
    Quarters(2);
    // All points coincide, so the path has no length to divide by; the object must stay at 8.
    TweenPath(m_Object, {{8, 0, 0}, {8, 0, 0}}, 0.5f);
    Quarters(1);
    EXPECT_NEAR(X(), 8, 1e-4);
    Quarters(1);

    TweenLocalJump(m_Object, {2, 0, 0}, 1.5f, 1, 0.5f).SetEase(Ease::Linear);
    Quarters(1);
    // Halfway from 8 to 2 is 5, at the top of the jump, 1.5.
    EXPECT_EQ(m_Object.LocalPosition(), Vec3(5, 1.5f, 0));
    Quarters(1);
    TweenShake(m_Object, {1, 1, 0}, 5, 0.5f);
    Quarters(1);
    EXPECT_NE(X(), 2);
    Quarters(1);
    EXPECT_EQ(m_Object.LocalPosition(), Vec3(2, 0, 0));
}

}  // namespace
}  // namespace loam
