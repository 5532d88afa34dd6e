/*
 * Sets up, steps and tears down one run, whose shared state lives in PerRun singletons and the
 * current World. A Step takes in requests and input, runs fixed steps, then updates, animation,
 * layout and drawing. Objects destroyed on the way are freed at its end.
 */
#include "engine/Engine.h"

#include "engine/audio/Audio.h"
#include "engine/core/PerRun.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointer.h"

namespace loam {
namespace {

struct ScreenSeen {
    Vec2i size{0};
};

void TellIfResized() {
    Vec2i& seen = PerRun<ScreenSeen>().size;
    const Vec2i size = Screen::Size();
    // Step asks twice a frame, so an unchanged size must stay silent.
    if (size == seen) return;
    seen = size;
    Application::Current().onResize(size);
}

}  // namespace

Application& Application::Current() {
    return PerRun<Application>();
}

Engine::Engine(Environment environment) {
    EndRun();
    Env() = std::move(environment);
    // The scene of kept objects comes first, so that it is the last to go.
    Scenes::Active();
    // Seeded here so that the first Step does not report the starting size as a change.
    PerRun<ScreenSeen>().size = Screen::Size();
}

Engine::~Engine() {
    World::Current().Clear();
    // The locals of a routine may refer to its owner.
    Routines::Clear();
    World::Current().FreeDestroyed();
    Tweens::Clear();
    EndRun();
    // The environment goes last, so the teardown above still runs with it in place.
    Env() = {};
}

void Engine::Step(float realSeconds, const Action& draw) {
    World& world = World::Current();
    Time::BeginFrame(realSeconds);
    Scenes::CarryOutRequests();
    Pointers::Dispatch(Input::BeginFrame());
    Audio::FinishLoads();
    Http::Poll();
    world.StartComponents();
    TellIfResized();

    // Runs as often as Time grants, which may be several times in one frame or not at all.
    while (Time::TakeFixedStep()) {
        world.Run(World::Phase::Fixed);
        Physics::Step();
        Routines::Resume(RoutinePhase::FixedStep);
    }
    Physics::Smooth();

    world.Run(World::Phase::Update);
    Routines::Resume(RoutinePhase::Frame);
    Tweens::Advance();
    world.Run(World::Phase::Animation);
    world.Run(World::Phase::Late);
    TellIfResized();
    Layout::UpdateAll();

    if (draw) Guarded(draw);
    Routines::Resume(RoutinePhase::EndOfFrame);
    world.FreeDestroyed();
}

}  // namespace loam
