/*
 * Checks the corrected server clock, calendar arithmetic in local time, and the routines that wait
 * for time, frames or an animation. The clock tests replace the zone offset in Env, so their
 * results do not depend on the machine. The routine tests start a routine and then move time by
 * hand with Step, reading after each frame what has been called. Setting the time scale to 0
 * separates routines that follow game time from those that follow real time.
 */
#include <gmock/gmock.h>

#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "framework/util/AppTime.h"
#include "framework/util/TimeEvent.h"
#include "framework/util/WaitForAnimation.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using namespace TimeUtil;
using testing::ElementsAre;

class ClockTest : public EngineTest {
protected:
    // Wednesday 15 May 2024, 21:00 in this zone.
    static constexpr std::int64_t Now = 1715774400;

    // The offset is asked for a given instant, so a test can also install a zone whose clocks
    // change. Now is 12:00 UTC, which 9 hours make 21:00.
    ClockTest() {
        Env().utcOffset = [](std::int64_t) { return HourToSec(9); };
    }
};

TEST_F(ClockTest, OnlyAGapAboveThirtySecondsIsCorrected) {
    // The cases run in order on one clock: a gap of 30 after one of 31 gives 0, so a small gap
    // also clears the earlier correction.
    for (const auto& [gap, kept] : {std::pair(31, 31), {30, 0}, {-31, -31}, {-30, 0}}) {
        AppTime::Instance().CalcServerTime(Now + gap);
        EXPECT_EQ(AppTime::UnixTime(), Now + kept) << gap;
    }
}

TEST_F(ClockTest, DaysAndWeeksAreLocal) {
    EXPECT_EQ(UtToDt(Now), (DateTime{2024, 5, 15, 21}));
    const std::int64_t monday = DtToUt({2024, 5, 13});
    // Wednesday 21:00 lies 2 days and 21 hours after Monday's midnight.
    EXPECT_EQ(monday, Now - DayToSec(2) - HourToSec(21));
    EXPECT_FALSE(IsSameDay(monday - 1, monday));
    EXPECT_TRUE(IsSameDay(monday, monday + DaySecond - 1));
    EXPECT_FALSE(IsSameWeek(monday - 1, monday));
    EXPECT_TRUE(IsSameWeek(monday, monday + DayToSec(7) - 1));
    // 5 January 2025 is a Sunday, the last day of its week, so its Monday falls in the year
    // before.
    EXPECT_EQ(GetLastMonday({2025, 1, 5, 23}), (DateTime{2024, 12, 30}));
    // The two extremes are too far apart for a 64-bit difference, so the comparison must not rest
    // on a plain subtraction.
    EXPECT_FALSE(IsSameWeek(INT64_MAX, INT64_MIN));
    EXPECT_TRUE(IsLaterDay(monday - 1, monday));
    EXPECT_FALSE(IsLaterDay(monday, monday - 1));
    EXPECT_TRUE(IsLaterWeek(monday - 1, monday));
    EXPECT_FALSE(IsLaterWeek(monday + DayToSec(7) - 1, monday));
    EXPECT_EQ(SeparateSecHMS(3725), (HMS{1, 2, 5}));
}

TEST_F(ClockTest, AWaitThatStartsLaterThanNowLastsItsIntervalAtMost) {
    // 61 of 60 seconds have passed, so an overdue wait goes below 0 instead of stopping there.
    EXPECT_EQ(RestOfWait(Now, 60, Now + 61), -1);
    // The start lies 400 days ahead, as after a clock was set back, and the cap keeps the wait
    // from lasting that long.
    EXPECT_EQ(RestOfWait(Now + DayToSec(400), 60, Now), 60);
    EXPECT_EQ(RestOfWait(INT64_MAX, 60, INT64_MIN), 60);
}

TEST_F(ClockTest, AMidnightThatTheClocksSkipStillStartsItsDay) {
    // Static, so that the lambda needs no capture and the value outlives the test body. At 04:00
    // UTC the offset goes from -4 to -3, and local time jumps from 00:00 to 01:00.
    static const std::int64_t change = UtcDtToUt({2024, 9, 8, 4});
    Env().utcOffset = [](std::int64_t ut) { return HourToSec(ut < change ? -4 : -3); };
    // Local midnight does not exist on this day, so the day starts at the change itself. 02:00 is
    // then 05:00 UTC, one hour later.
    EXPECT_EQ(DtToUt({2024, 9, 8}), change);
    EXPECT_EQ(DtToUt({2024, 9, 8, 2}), change + HourSecond);
    EXPECT_EQ(DtToUt({2024, 9, 7, 23}), change - HourSecond);
}

TEST_F(ClockTest, PeriodsIncludeBothBounds) {
    // An absent bound leaves its side open, while one that does not parse puts the time outside.
    // Texts without a zone are local: a close of 2024-05-15 means that day's midnight, 21 hours
    // before Now. 12:00 UTC and 07:00 at -05:00 are both exactly Now.
    const struct {
        std::optional<std::string> open, close;
        bool isInside;
    } cases[] = {
        {{}, {}, true},
        {"2024-05-15 21:00:00", "2024/5/15 21:00", true},
        {"2024-05-15 21:00:01", {}, false},
        {{}, "2024-05-15", false},
        {"2024-05-15T12:00:00Z", "2024-05-15T07:00:00-05:00", true},
        {"2024-05-15T12:00:01Z", {}, false},
        {"", {}, false},
        {"2024-02-30", {}, false},
        {{}, "2030-01-01 soon", false},
    };
    for (const auto& [open, close, isInside] : cases)
        EXPECT_EQ(AppTime::IsInPeriod(Now, open, close), isInside) << open.value_or("-") << " " << close.value_or("-");
}

class TimeEventTest : public EngineTest {
protected:
    void Start(Routine routine) { StartRoutineOn(m_Owner, std::move(routine)); }

    Tracked m_Owner;
    int m_Calls = 0;
    const Action m_Count = [this] { ++m_Calls; };
};

TEST_F(TimeEventTest, CountdownsRunFromOneToZeroOnTheirOwnClock) {
    Time::SetScale(0);
    Step(1, 0.25f);
    std::vector<float> scaled, unscaled, none;
    Start(TimeEvent::ToCountdown(1, [&](float t) { scaled.push_back(t); }));
    Start(TimeEvent::ToCountdownUnscale(0.5f, [&](float t) { unscaled.push_back(t); }));
    Start(TimeEvent::ToCountdown(0, [&](float t) { none.push_back(t); }));
    Step(3, 0.25f);
    // At scale 0 the countdown stays at 1: one call at the start and one for each of the three
    // steps.
    EXPECT_THAT(scaled, ElementsAre(1, 1, 1, 1));
    // 0.25 of 0.5 seconds leaves half, and the next quarter second leaves 0.
    EXPECT_THAT(unscaled, ElementsAre(0.5f, 0, 0));
    EXPECT_THAT(none, ElementsAre(0));
}

TEST_F(TimeEventTest, EachDelayCallsOnceInItsFrame) {
    using namespace TimeEvent;
    Step(1, 0.25f);
    const auto expectAfter = [&](int frames, const char* what) {
        // Frame 0 is the one in which the routine was started. The loop looks one frame past the
        // expected one, so that a second call would be noticed.
        for (int frame = 0; frame <= frames + 1; ++frame, Step(1, 0.25f))
            EXPECT_EQ(m_Calls, frame >= frames) << what << " in frame " << frame;
        m_Calls = 0;
    };
    const auto expectRoutine = [&](Routine routine, int frames, const char* what) {
        Start(std::move(routine));
        expectAfter(frames, what);
    };
    expectRoutine(DelayAction(0.f, m_Count), 0, "no seconds");
    expectRoutine(DelayAction(0.5f, m_Count), 2, "seconds");
    // The argument's type picks the overload: an int counts frames and a float counts seconds.
    expectRoutine(DelayAction(0, m_Count), 0, "no frames");
    expectRoutine(DelayAction(3, m_Count), 3, "frames");
    expectRoutine(DelayEndOfFrame(m_Count), 1, "end of frame");
    expectRoutine(DelayFixedUpdate(m_Count), 1, "fixed step");
    expectRoutine(WaitForEndOfAction({}, m_Count), 0, "no condition");
    // The condition is asked once a frame from frame 0 on, so its third answer falls in frame 2.
    expectRoutine(WaitForEndOfAction([asked = 0]() mutable { return ++asked == 3; }, m_Count), 2, "condition");
    // An empty action must be accepted. Its delay runs out during the steps that follow.
    Start(DelayAction(1, {}));

    Time::SetScale(0);
    expectRoutine(DelayActionUnscaled(0, m_Count), 1, "no real seconds");
    expectRoutine(DelayActionUnscaled(0.5f, m_Count), 2, "real seconds");
    DelayCall(0.0009f, m_Count);
    expectAfter(0, "call at once");
    // The scale is still 0, so one second passing in four steps of 0.25 shows that DelayCall
    // counts real time.
    DelayCall(1, m_Count);
    expectAfter(4, "call");
}

TEST_F(TimeEventTest, AnAnimationIsWaitedForUntilItEndsOrGivesWay) {
    Resources::Overlay("Clips/test", R"(<clips><clip name="Walk" length="1" loop="true"/>
        <clip name="Hit" length="1"/></clips>)");
    Animator& animator = *Spawn(R"(<Object><Animator clips="test"/></Object>)").Get<Animator>();
    const auto expectEndedBy = [&](const Action& end) {
        animator.Play("Walk");
        // The wait runs on AppTime and not on the animated object, so destroying that object does
        // not by itself stop the routine.
        const RoutineHandle wait = StartRoutineOn(AppTime::Instance(), WaitForAnimation(&animator));
        Step(2, 0.25f);
        EXPECT_TRUE(wait.IsRunning());
        end();
        Step();
        EXPECT_FALSE(wait.IsRunning());
    };
    // With the two steps above this makes one second, the length of Walk, so a looping clip counts
    // as ended after its first round.
    expectEndedBy([&] { Step(2, 0.25f); });
    expectEndedBy([&] { animator.Play("Hit"); });
    // This case comes last because it destroys the animator that the others play on.
    expectEndedBy([&] { animator.GetObject().Destroy(); });
}

}  // namespace
}  // namespace loam
