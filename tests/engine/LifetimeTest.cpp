/*
 * Checks the order in which objects, components, handles, bound callbacks and routines come to
 * life and end, above all when a hook destroys or creates objects itself. Hooks turns the lifetime
 * calls of a component into events, so that a test can record their order or interfere from inside
 * one. Restart stands for the end of a run, and Step lets routines go on.
 */
#include <gmock/gmock.h>

#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using testing::ElementsAre;
using LifetimeTest = EngineTest;

struct Hooks : Component {
    void Created() override { onCreated(); }
    void Enabled() override { onEnabled(); }
    void Disabled() override { onDisabled(); }
    void Destroyed() override { onDestroyed(); }

    Event<> onCreated, onEnabled, onDisabled, onDestroyed;
};

TEST_F(LifetimeTest, AHandlerKeepsItsOwnStateBetweenCalls) {
    Event<> event;
    int seen = 0;
    // The count lives in the lambda itself, so an event that called a fresh copy each time would
    // leave seen at 1.
    event.Add(Application::Current(), [&seen, calls = 0]() mutable { seen = ++calls; });
    event();
    event();
    EXPECT_EQ(seen, 2);
}

TEST_F(LifetimeTest, ABoundCallbackDoesNothingOnceItsOwnerIsGone) {
    Object& owner = Object::Create("owner");
    int sum = 0;
    auto callback = Bind(owner, [&sum](int amount) { sum += amount; });
    auto copy = callback;
    callback(1);
    owner.Destroy();
    callback(10);
    copy(100);
    EXPECT_EQ(sum, 1);
}

TEST_F(LifetimeTest, DisabledComesBeforeDestroyedWhenAnEarlierDisabledHookDestroysTheTree) {
    Object& object = Object::Create("object");
    // Destroys the tree in the middle of SetActive(false), before the second component has heard
    // of it; that one must still get Disabled first, and once only.
    object.Add<Hooks>().onDisabled.Add(object, [&] { object.Destroy(); });
    std::vector<std::string> order;
    Hooks& second = object.Add<Hooks>();
    second.onDisabled.Add(Application::Current(), [&] { order.emplace_back("disabled"); });
    second.onDestroyed.Add(Application::Current(), [&] { order.emplace_back("destroyed"); });
    object.SetActive(false);
    EXPECT_THAT(order, ElementsAre("disabled", "destroyed"));
}

TEST_F(LifetimeTest, EnabledWaitsForCreatedToFinish) {
    // Starts inactive, so that Created waits for SetActive(true) and the handlers are in place
    // before it runs.
    Object& object = Spawn(R"(<Object active="false"/>)");
    Hooks& hooks = object.Add<Hooks>();
    std::vector<std::string> order;
    hooks.onCreated.Add(object, [&] {
        hooks.SetEnabled(true);
        order.emplace_back("created");
    });
    hooks.onEnabled.Add(object, [&] { order.emplace_back("enabled"); });
    object.SetActive(true);
    EXPECT_THAT(order, ElementsAre("created", "enabled"));
}

TEST_F(LifetimeTest, AHookOfADyingSceneMayMakeAKeptObject) {
    Handle<Object> made;
    const auto makeKept = [&] {
        Object& object = Object::Create("service");
        Scenes::KeepAcrossScenes(object);
        made = &object;
    };
    Object& scene = World::Current().AddRoot("scene");
    World::Current().MakeScene(scene);
    Scenes::SetActive(scene);
    scene.Add<Hooks>().onDestroyed.Add(scene, makeKept);
    scene.Destroy();
    ASSERT_TRUE(made);

    // At the end of the run there is nowhere left to keep one, which is no error.
    made->Add<Hooks>().onDestroyed.Add(*made, makeKept);
    // Destroying the kept object runs makeKept once more. Whatever it creates then must be gone
    // too, or the handle would not end up null.
    Restart();
    EXPECT_FALSE(made);
}

TEST_F(LifetimeTest, ADestroyedObjectStillKnowsWhereItWas) {
    Object& child = *Spawn(R"(<Object pos="5 0"><Object name="child" pos="1 0"/></Object>)").Find("child");
    child.Destroy();
    EXPECT_EQ(child.Position().x, 6);
}

TEST_F(LifetimeTest, TheLocalsOfARoutineGoBeforeItsOwnerIsFreedAtTheEndOfTheRun) {
    struct Waiter : Component {
        ~Waiter() override { order->emplace_back("owner"); }
        Routine Wait() {
            // A scope guard: the deleter notes when the coroutine's frame is destroyed. The wait
            // of 9 seconds keeps the routine suspended until Restart ends it.
            const std::shared_ptr<void> local(order, [](auto* list) { list->emplace_back("local"); });
            co_await Seconds(9);
        }
        std::vector<std::string>* order = nullptr;
    };
    std::vector<std::string> order;
    Waiter& waiter = Object::Create("object").Add<Waiter>();
    // Set before the routine starts, because both its local and the destructor write through this
    // pointer.
    waiter.order = &order;
    waiter.StartRoutine(waiter.Wait());
    Restart();
    EXPECT_THAT(order, ElementsAre("local", "owner"));
}

Routine CountSteps(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

TEST_F(LifetimeTest, ANewUseLeavesTheHandlesOfTheLastNullAndWhatTheTargetOwnsGoingOn) {
    Object& object = Object::Create("copy");
    Hooks& hooks = object.Add<Hooks>();
    const Handle<Hooks> last = &hooks;
    const Handle<Component> lastAsBase = last;
    int routineSteps = 0, boundCalls = 0;
    StartRoutineOn(hooks, CountSteps(&routineSteps));
    auto bound = Bind(hooks, [&boundCalls] { ++boundCalls; });

    // The component stays at the same address, yet older handles turn null, the one converted to
    // the base type as well, while a handle made afterwards works.
    hooks.StartNewUse();
    EXPECT_FALSE(last);
    EXPECT_FALSE(lastAsBase);
    EXPECT_THROW(*last, std::logic_error);
    const Handle<Hooks> now = &hooks;
    EXPECT_EQ(now.Get(), &hooks);
    EXPECT_EQ(Handle<Object>(&object).Get(), &object);
    bound();
    Step();
    EXPECT_EQ(boundCalls, 1);
    // One count from the start of the routine and one from the single Step, so the new use did not
    // stop it.
    EXPECT_EQ(routineSteps, 2);

    object.Destroy();
    EXPECT_FALSE(now);
}

}  // namespace
}  // namespace loam
