// Routines are coroutines stepped by the frame:
//
//     Routine Door::Swing(float seconds) {
//         co_await Seconds(seconds);
//         co_await Creak();  // another Routine, run in place
//     }
//     m_Swing = StartRoutine(Swing(0.5f));
//
// Nothing runs until a routine is started or awaited. The first step runs inside the call that starts it, so it may
// be over before its handle is stored. A routine ends with its owner; one that is running then goes on to its next
// wait. Pass arguments by value, and never make a capturing lambda itself the coroutine. A lambda written inside a
// co_await expression may capture only pointers, references and numbers (g++ 12 destroys other captures twice).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"

namespace loam {

namespace detail {
struct RoutineTask;
}

// The points of a frame at which routines go on.
enum class RoutinePhase { FixedStep, Frame, EndOfFrame };

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct Return : std::suspend_always {
            std::coroutine_handle<> await_suspend(Coroutine finished) noexcept;
        };
        Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Return final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        detail::RoutineTask* task = nullptr;
        Coroutine caller;
        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : m_Coroutine(std::exchange(other.m_Coroutine, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (m_Coroutine) m_Coroutine.destroy();
    }

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Coroutine caller);
    void await_resume() const;

private:
    friend struct detail::RoutineTask;
    explicit Routine(Coroutine coroutine) : m_Coroutine(coroutine) {}

    Coroutine m_Coroutine;
};

// Dropping the handle does not stop the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : m_Task(std::move(task)) {}

    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<detail::RoutineTask> m_Task;
};

struct PhaseWait : std::suspend_always {
    explicit PhaseWait(RoutinePhase phase) : phase(phase) {}
    void await_suspend(Routine::Coroutine waiting) const;
    RoutinePhase phase;
};

inline PhaseWait NextFrame() {
    return PhaseWait(RoutinePhase::Frame);
}
// After this frame has been drawn.
inline PhaseWait EndOfFrame() {
    return PhaseWait(RoutinePhase::EndOfFrame);
}
inline PhaseWait NextFixedStep() {
    return PhaseWait(RoutinePhase::FixedStep);
}
// Scaled seconds, not counting the frame in which the wait begins.
Routine Seconds(float seconds);
Routine RealSeconds(float seconds);
// Asks at once, then once a frame.
Routine Until(std::function<bool()> condition);

// For owners that are not components; Component::StartRoutine also ends the routine on deactivation.
RoutineHandle StartRoutineOn(const Tracked& owner, Routine routine);

namespace Routines {
// Runs the routine for as long as both lives last.
RoutineHandle Start(Life first, Life second, Routine routine);
void Resume(RoutinePhase phase);
void Clear();
}  // namespace Routines

}  // namespace loam
