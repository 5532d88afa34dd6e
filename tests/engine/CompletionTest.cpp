#include "engine/scene/Object.h"
#include "engine/time/Completion.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using CompletionTest = EngineTest;

struct Caller : Component {
    void Tick() override {
        if (onTick) std::exchange(onTick, {})();
    }
    Action onTick;
};
LOAM_REGISTER(Caller);

// Hands out its completion's callback, then counts how often it went on.
Routine WaitForCallback(Action* callback, int* resumed) {
    const Completion done;
    *callback = done.Callback();
    co_await done;
    ++*resumed;
}

Routine WaitFor(Completion done, int* resumed) {
    co_await done;
    ++*resumed;
}

TEST_F(CompletionTest, AWaitGoesOnInTheFrameOfTheCallOrTheNext) {
    Action callback;
    int resumed = 0;
    StartRoutineOn(Application::Current(), WaitForCallback(&callback, &resumed));
    Step(3);
    EXPECT_EQ(resumed, 0);
    // Between frames: the next frame's routines find it.
    callback();
    callback();
    Step();
    EXPECT_EQ(resumed, 1);

    // From an update, which comes before the routines of its frame.
    Caller& caller = *Spawn("<Object><Caller/></Object>").Get<Caller>();
    StartRoutineOn(Application::Current(), WaitForCallback(&callback, &resumed));
    caller.onTick = [&callback] { callback(); };
    Step();
    EXPECT_EQ(resumed, 2);

    // Complete before the wait, and a callback that takes arguments.
    const Completion done;
    std::function<void(bool, int)>(done.Callback())(true, 1);
    StartRoutineOn(Application::Current(), WaitFor(done, &resumed));
    EXPECT_EQ(resumed, 3);
}

TEST_F(CompletionTest, ACallbackIsHarmlessAfterItsRoutineHasEndedAndBeenFreed) {
    Action afterDeactivation, afterDestruction;
    int resumed = 0;
    Object& idle = Spawn("<Object><Caller/></Object>");
    idle.Get<Caller>()->StartRoutine(WaitForCallback(&afterDeactivation, &resumed));
    Object& doomed = Spawn("<Object><Caller/></Object>");
    doomed.Get<Caller>()->StartRoutine(WaitForCallback(&afterDestruction, &resumed));

    idle.SetActive(false);
    doomed.Destroy();
    // The routines' frames, and the completions in them, are freed by now; under the address sanitizer any write into
    // them fails.
    Step(2);
    for (int call = 0; call < 3; ++call) {
        afterDeactivation();
        afterDestruction();
    }
    idle.SetActive(true);
    Step(2);
    EXPECT_EQ(resumed, 0);
}

}  // namespace
}  // namespace loam
