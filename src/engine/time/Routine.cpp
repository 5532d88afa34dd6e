/*
 * Steps coroutines from a list held per run. Start adds a task and steps it at once; Resume steps
 * the tasks due in a phase, then drops those that have ended. A task remembers its innermost
 * coroutine, so a step goes straight to the deepest wait: awaiting a routine moves that mark
 * inward, and finishing one moves it back to the caller.
 */
#include "engine/time/Routine.h"

#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/PerRun.h"
#include "engine/time/Time.h"

namespace loam {

// A started routine, with the routines that it awaits stacked inside it.
struct detail::RoutineTask {
    RoutineTask(Life first, Life second, Routine routine)
        : first(std::move(first)), second(std::move(second)), root(std::move(routine)), innermost(root.m_Coroutine) {
        innermost.promise().task = this;
    }

    bool IsRunning() const { return !isOver && first.IsAlive() && second.IsAlive(); }

    void Step() {
        // One resume may pass through several nested routines, which hand control to each other,
        // and returns at the next wait or when the root has finished.
        innermost.resume();
        if (!root.m_Coroutine.done()) return;
        isOver = true;
        Guarded([&] { root.await_resume(); });
    }

    Life first, second;
    Routine root;
    Routine::Coroutine innermost;
    RoutinePhase phase = RoutinePhase::Frame;
    std::int64_t waitingSince = 0;
    bool isOver = false;
};

namespace {

struct Runner {
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks;
};

}  // namespace

std::coroutine_handle<> Routine::promise_type::Return::await_suspend(Coroutine finished) noexcept {
    promise_type& promise = finished.promise();
    if (!promise.caller) return std::noop_coroutine();
    promise.task->innermost = promise.caller;
    return promise.caller;
}

std::coroutine_handle<> Routine::await_suspend(Coroutine caller) {
    promise_type& promise = m_Coroutine.promise();
    promise.caller = caller;
    // The awaited routine has no task until now, and its own waits write their phase there.
    promise.task = caller.promise().task;
    promise.task->innermost = m_Coroutine;
    return m_Coroutine;
}

// Throws the awaited routine's error into its caller, which may catch it; Step does the same for
// the root under Guarded.
void Routine::await_resume() const {
    if (m_Coroutine.promise().error) std::rethrow_exception(m_Coroutine.promise().error);
}

bool RoutineHandle::IsRunning() const {
    const auto task = m_Task.lock();
    return task && task->IsRunning();
}

void RoutineHandle::Stop() {
    // Only marks the task, so a routine may stop itself in the middle of a step.
    if (const auto task = m_Task.lock()) task->isOver = true;
}

void PhaseWait::await_suspend(Routine::Coroutine waiting) const {
    waiting.promise().task->phase = phase;
    waiting.promise().task->waitingSince = Time::Frame();
}

Routine Seconds(float seconds) {
    while (seconds > 0) {
        // Waiting before subtracting leaves out the first frame: 0.05 at 0.02 a frame goes to
        // 0.03, 0.01 and -0.01, three frames.
        co_await NextFrame();
        seconds -= Time::Delta();
    }
}

Routine RealSeconds(float seconds) {
    for (const double end = Time::Real() + seconds; Time::Real() < end;) co_await NextFrame();
}

Routine Until(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

RoutineHandle StartRoutineOn(const Tracked& owner, Routine routine) {
    return Routines::Start(owner.GetLife(), owner.GetLife(), std::move(routine));
}

RoutineHandle Routines::Start(Life first, Life second, Routine routine) {
    const auto task = std::make_shared<detail::RoutineTask>(std::move(first), std::move(second), std::move(routine));
    PerRun<Runner>().tasks.push_back(task);
    task->Step();
    return RoutineHandle(task);
}

void Routines::Resume(RoutinePhase phase) {
    auto& tasks = PerRun<Runner>().tasks;
    // The count is fixed first, since tasks started in the loop have already had their first step.
    // Indices stay good when the vector grows.
    for (size_t i = 0, count = tasks.size(); i < count; ++i) {
        detail::RoutineTask& task = *tasks[i];
        // A frame wait begun in the fixed steps of frame 7 is not due before frame 8.
        const bool isDue = task.phase == phase && (phase != RoutinePhase::Frame || task.waitingSince < Time::Frame());
        if (isDue && task.IsRunning()) task.Step();
    }
    // Freeing a routine runs the destructors of its locals, which may start routines, so the list is whole by then.
    for (auto& task : std::exchange(tasks, {}))
        if (task->IsRunning()) tasks.push_back(std::move(task));
}

void Routines::Clear() {
    std::exchange(PerRun<Runner>().tasks, {});
}

}  // namespace loam
