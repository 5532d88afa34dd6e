/*
 * Tests collisions, rigid bodies, casts and box sweeps on small scenes spawned from markup, with
 * time stepped by hand. Most tests place targets that note their names in one shared list when
 * they are entered, then move or switch a collider, run fixed steps and compare the list, so both
 * the order and the number of entries count. Reading the list empties it, so an expectation covers
 * what happened since the previous read. The last test needs no scene and checks a sweep against
 * its own slab calculation.
 */
#include <random>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/physics/Physics.h"
#include "engine/physics/Volume.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using testing::ElementsAre;

// Points match when they lie less than 0.01 apart; a NaN coordinate fails, since no comparison
// with NaN holds.
MATCHER_P(IsAt, expected, "") {
    *result_listener << fmt::format("which is {} {} {}", arg.x, arg.y, arg.z);
    return glm::distance(arg, expected) < 0.01f;
}

struct PhysicsTest : EngineTest {
    void FixedSteps(int count = 1) { Step(count, Time::FixedStep); }
    std::vector<std::string> Hits() { return std::exchange(m_Hits, {}); }

    // A mirrored character whose body, one unit wide, notes its own name when it is entered.
    Collider& Target(const std::string& name, float x) {
        // The object stands at x + 1 and the mirror turns the collider's centre from 1 to -1, so
        // the body is centred on x: a target at 3 covers 2.5 to 3.5. Setting the object's position
        // later puts the body one unit to the left of it.
        Collider& collider = *Spawn(fmt::format(R"(<Object name="{}" pos="{} 0" scale="-1 1 1" layer="HitBody">
            <Collider center="1 0" touches="HitAttack"/></Object>)",
                                                name, x + 1))
                                  .Get<Collider>();
        collider.onTriggerEnter.Add(collider, [this, name] { m_Hits.push_back(name); });
        return collider;
    }
    Object& Arrow() {
        return Spawn(R"(<Object layer="HitAttack"><RigidBody useGravity="false"/>
            <Collider shape="Sphere" radius="0.1"/></Object>)");
    }

    std::vector<std::string> m_Hits;
};

TEST_F(PhysicsTest, AColliderEntersOnceEachTimeItIsSwitchedOn) {
    Target("near", 0);
    Target("crowd", 0.2f);
    Target("far", 3);
    Collider& blade = *Spawn(R"(<Object layer="HitAttack"><Collider enabled="false"/></Object>)").Get<Collider>();
    FixedSteps(3);
    EXPECT_THAT(Hits(), ElementsAre());
    for (int swing = 0; swing < 2; ++swing) {
        blade.SetEnabled(false);
        blade.SetEnabled(true);
        FixedSteps(5);
        EXPECT_THAT(Hits(), ElementsAre("near", "crowd"));
    }
}

TEST_F(PhysicsTest, AColliderThatCannotWaitForAStepEntersAtOnceAndOnlyOnce) {
    // Spawned in reverse of the expected order: entering at once reports the nearest target first,
    // not the oldest.
    Target("crowd", 0.4f);
    Target("near", 0);
    Target("far", 3);
    Collider& blade = *Spawn(R"(<Object layer="HitAttack"><Collider/></Object>)").Get<Collider>();
    blade.EnterOverlapping();
    EXPECT_THAT(Hits(), ElementsAre("near", "crowd"));
    FixedSteps();
    blade.EnterOverlapping();
    EXPECT_THAT(Hits(), ElementsAre());
}

TEST_F(PhysicsTest, WhatABladeMeetsAtOnceIsEnteredInTheOrderItCameInAndOnlyWhereTheBoundsMeet) {
    Target("right", 0.6f);
    Target("left", -0.6f);
    // The body's centre moves to 0, 1.2, so its lower edge at 0.7 clears the blade's top at 0.5.
    // The one at 1.6 starts at 1.1 and misses too.
    Target("above", 0).GetObject().SetPosition({1, 1.2f, 0});
    Target("beyond", 1.6f);
    Spawn(R"(<Object layer="HitAttack"><Collider/></Object>)");
    FixedSteps();
    EXPECT_THAT(Hits(), ElementsAre("right", "left"));
    FixedSteps(3);
    EXPECT_THAT(Hits(), ElementsAre());
}

TEST_F(PhysicsTest, AThinBladeCannotSkipATargetInMidSwingButMayBeTeleported) {
    Target("between", 1);
    Object& blade = Spawn(R"(<Object layer="HitAttack"><Collider size="0.1 2 1"/></Object>)");
    FixedSteps();
    // The target spans 0.5 to 1.5, while the blade ends at 0.05 before the move and starts at 1.95
    // after it. Neither position overlaps, so the hit has to come from sweeping the path.
    blade.SetPosition({2, 0, 0});
    FixedSteps();
    EXPECT_THAT(Hits(), ElementsAre("between"));
    // This path of 11 units crosses the target again, but a jump that long is not swept.
    blade.SetPosition({-9, 0, 0});
    FixedSteps();
    EXPECT_THAT(Hits(), ElementsAre());
}

TEST_F(PhysicsTest, AFastShotMeetsTargetsInOrderUntilAHandlerEndsIt) {
    Target("third", 9);
    Collider& second = Target("second", 6);
    Target("first", 3);
    Object& arrow = Arrow();
    // The impulse carries the shot about 20 units in one step of 0.02 s, past all three targets.
    // Destroying it in the handler must end that sweep before the target at 9.
    second.onTriggerEnter.Add(second, [](Collider& other) { other.GetObject().Destroy(); });
    arrow.Get<RigidBody>()->AddImpulse({1000, 0, 0});
    FixedSteps(2);
    EXPECT_THAT(Hits(), ElementsAre("first", "second"));
}

TEST_F(PhysicsTest, APooledBodyIsRelaunchedWithoutSweepingTheJump) {
    Target("between", 5);
    Object& arrow = Arrow();
    RigidBody& body = *arrow.Get<RigidBody>();
    body.SetVelocity({0, 1, 0});
    FixedSteps(2);
    arrow.SetPosition({10, 0, 0});
    FixedSteps(2);
    // A position set while the object is off is no movement, so the way back across 5 is not
    // swept. The old velocity must go as well, or the arrow would drift up from zero.
    arrow.SetActive(false);
    arrow.SetPosition({0, 0, 0});
    arrow.SetActive(true);
    FixedSteps(2);
    EXPECT_THAT(Hits(), ElementsAre());
    EXPECT_THAT(arrow.Position(), IsAt(Vec3(0)));

    body.SetMass(4);
    body.AddImpulse({40, 0, 0});
    RunFor(1);
    EXPECT_THAT(Hits(), ElementsAre("between"));

    body.SetUseGravity(true);
    body.Sleep();
    const Vec3 stuck = arrow.Position();
    RunFor(1);
    EXPECT_THAT(arrow.Position(), IsAt(stuck));
}

TEST_F(PhysicsTest, ABodyMovesEvenlyBetweenStepsWhileItIsTurnedFromOutside) {
    Object& arrow = Arrow();
    arrow.Get<RigidBody>()->SetVelocity({60, 0, 0});
    Step(2);
    // At 60 units per second a frame moves the arrow by 1. A fixed step of 0.02 s is longer than a
    // frame, so some frames run no step and the shown position must be interpolated, undisturbed
    // by the rotation set here.
    for (int frame = 0; frame < 20; ++frame) {
        const Vec3 before = arrow.Position();
        arrow.SetRotation(AboutZ(static_cast<float>(frame)));
        Step();
        ASSERT_THAT(arrow.Position() - before, IsAt(Vec3(1, 0, 0)));
    }
}

TEST_F(PhysicsTest, NestedBonesUnderAMirrorFlyEachOnItsOwn) {
    Object& model = Spawn(R"(<Object scale="-2 2 2"><Object name="hip"><Object name="head" pos="1 0"/></Object>
        </Object>)");
    Object &head = *model.Find("head"), &hip = *model.Find("hip");
    head.Add<RigidBody>().AddImpulse({3, 0, 0});
    RigidBody& body = hip.Add<RigidBody>();
    body.SetUseGravity(false);
    body.AddImpulse({0, 5, 0});
    body.AddTorque({0, 0, 1e5f});
    // What is shown lies one step behind.
    FixedSteps(11);
    EXPECT_THAT(hip.Position(), IsAt(Vec3(0, 1, 0)));
    EXPECT_NEAR(ToEuler(hip.Rotation()).z, glm::degrees(7 * 0.2f), 0.5);
    // The mirror puts the head at -2, and 3 units per second for 0.2 s bring it to -1.4. Velocity
    // changes before position, so ten steps fall 9.81 * 0.02 * 0.02 * (1 + 2 + ... + 10). The
    // hip's own motion must not carry its child along.
    EXPECT_THAT(head.Position(), IsAt(Vec3(-1.4f, -9.81f * 0.2f * 0.22f / 2, 0)));
    EXPECT_NEAR(ToEuler(head.Rotation()).z, 0, 0.5);
}

TEST_F(PhysicsTest, AColliderBelongsToTheBodyOfItsParentsOfTheMoment) {
    Collider& target = Target("target", 0);
    Object& holder = target.GetObject();
    Object& hand = Spawn(R"(<Object layer="HitAttack"><Object name="blade"><Collider/></Object></Object>)");
    Collider& blade = *hand.Find("blade")->Get<Collider>();
    const auto swing = [&] {
        blade.SetEnabled(false);
        blade.SetEnabled(true);
        FixedSteps();
        return Hits();
    };
    EXPECT_EQ(blade.Body(), nullptr);
    EXPECT_THAT(swing(), ElementsAre("target"));

    // The colliders of one body never meet.
    const RigidBody& body = holder.Add<RigidBody>();
    EXPECT_EQ(target.Body(), &body);
    EXPECT_EQ(blade.Body(), nullptr);
    hand.SetParent(holder);
    EXPECT_EQ(blade.Body(), &body);
    EXPECT_THAT(swing(), ElementsAre());

    // A body on the blade's own object wins over one further up, and stays when the hand leaves
    // the holder.
    const RigidBody& own = blade.GetObject().Add<RigidBody>();
    EXPECT_EQ(blade.Body(), &own);
    hand.SetParent(Scenes::Active());
    EXPECT_EQ(blade.Body(), &own);
    EXPECT_EQ(target.Body(), &body);
}

TEST_F(PhysicsTest, SolidsRestOnTheGroundThatTheyTouch) {
    // Two units high and centred on -1, the ground has its top at 0, so a unit crate rests at 0.5.
    Object& ground = Spawn(R"(<Object layer="Ground" pos="0 -1" scale="-20 2 20">
        <Collider isTrigger="false" touches="Debris"/></Object>)");
    const auto drop = [&](const char* layer, int x) -> Object& {
        return Spawn(fmt::format(R"(<Object layer="{}" pos="{} 2"><RigidBody/><Collider isTrigger="false"/></Object>)",
                                 layer, x));
    };
    Object &crate = drop("Debris", 0), &ghost = drop("Default", 3);
    RunFor(3);
    EXPECT_NEAR(crate.Position().y, 0.5, 0.05);
    EXPECT_LT(ghost.Position().y, -10);
    ground.Destroy();
    RunFor(1);
    EXPECT_LT(crate.Position().y, -2);
}

TEST_F(PhysicsTest, MoreSolidsRestOnTheGroundThanItsPoolsHoldContactsFor) {
    constexpr int Crates = 600;
    // The crates are 1 wide and 2 apart, so they touch the ground but not each other. It spans -10
    // to 1210 under crates at 0 to 1198.
    Spawn(fmt::format(R"(<Object layer="Ground" pos="{} -1" scale="-{} 2 20">
        <Collider isTrigger="false" touches="Debris"/></Object>)",
                      Crates, 2 * Crates + 20));
    std::vector<Object*> crates;
    crates.reserve(Crates);
    for (int i = 0; i < Crates; ++i)
        crates.push_back(&Spawn(fmt::format(
            R"(<Object layer="Debris" pos="{} 2"><RigidBody/><Collider isTrigger="false"/></Object>)", 2 * i)));
    RunFor(3);
    for (const Object* crate : crates) EXPECT_NEAR(crate->Position().y, 0.5, 0.05) << crate->Position().x;
}

TEST_F(PhysicsTest, CastsSeeObjectsWhereTheyAreNow) {
    Collider &far = Target("far", 6), &near = Target("near", 3);
    const auto hits = Physics::LineCast({0, 0, 0}, {10, 0, 0}, {Layer::Parse("HitBody")});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_THAT(hits[1].point, IsAt(Vec3(5.5f, 0, 0)));
    EXPECT_THAT(near.ClosestPoint({0, 9, 0.2f}), IsAt(Vec3(2.5f, 0.5f, 0.2f)));
    EXPECT_THAT(near.ClosestPoint({3, 0.1f, 0}), IsAt(Vec3(3, 0.1f, 0)));

    // The body is now centred on 3 at depth -40: the 3D line passes it by, while the 2D casts
    // ignore depth and meet both.
    far.GetObject().SetPosition({4, 0, -40});
    EXPECT_EQ(Physics::LineCast({0, 0, 0}, {10, 0, 0}, {}).size(), 1u);
    EXPECT_EQ(Physics::LineCast2D({0, 0}, {10, 0}, {}).size(), 2u);
    EXPECT_EQ(Physics::PointCast2D({3.4f, 0.4f}, {}).value_or(Physics::Hit()).collider, &far);
    EXPECT_FALSE(Physics::PointCast2D({3.6f, 0}, {}));
    EXPECT_FALSE(Physics::PointCast2D({3, 0}, {Layer::Parse("Puzzle")}));
}

TEST(VolumeTest, ALineMeetsABoxWhereItsSlabsSayItDoes) {
    // The same cases in every run, so that a failure can be replayed.
    std::mt19937 random(1);  // NOLINT(bugprone-random-generator-seed)
    const auto any = [&] { return static_cast<float>(static_cast<int>(random() % 81) - 40) / 8 + 0.01f; };
    for (int i = 0; i < 20'000; ++i) {
        // Half of the cases lie in one plane, as the battle does.
        const Vec3 from(any(), any(), i % 2 ? any() : 0), move(any() * 3, any() * 3, i % 2 ? any() : 0);
        // Gives the fraction of the move at which the box is entered, 0 from inside, or 2 for a
        // miss. An x of 3.01 moved by -2.97 is within half size 2 from 0.34 to 1.69. A zero z move
        // divides to infinities and sets no limit.
        const auto entry = [&](float halfSize) {
            const Vec3 a = (-halfSize - from) / move, b = (halfSize - from) / move;
            const Vec3 in = glm::min(a, b), out = glm::max(a, b);
            const float first = std::max({in.x, in.y, in.z, 0.f});
            return first <= std::min({out.x, out.y, out.z, 1.f}) ? first : 2;
        };
        const float found = Volume{from}.FirstTouch(move, {.halfEdges = glm::mat3(2)}).value_or(2);
        // A slightly larger box is touched no later and a slightly smaller one no earlier, so the
        // result lies between the two, even where a line grazes a corner.
        ASSERT_GE(found, entry(2.005f)) << i;
        ASSERT_LE(found, entry(1.995f)) << i;
    }
}

}  // namespace
}  // namespace loam
