/*
 * Plays particle systems and trails for set times and checks how many particles live, when a
 * system reports its end, and where things are painted. Most expected numbers follow from rate,
 * lifetime, speed and elapsed time. Emitter adds a system with the given attributes and bursts and
 * counts its stops in m_Stops. Time has to be advanced before particles are counted or rendered.
 */
#include "RenderScene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/FollowConstraint.h"

namespace loam {
namespace {

class Particles : public RenderScene {
protected:
    ParticleSystem& Emitter(const std::string& attributes, const std::string& bursts = "") {
        auto& system = *Add("<Object><ParticleSystem " + attributes + ">" + bursts + "</ParticleSystem></Object>")
                            .Get<ParticleSystem>();
        system.onStopped.Add(system, [this] { ++m_Stops; });
        return system;
    }

    int m_Stops = 0;
};

TEST_F(Particles, ABurstReportsItsEndOnceAndCanBePlayedAgain) {
    // Five particles start at 0 and live until 0.5, three start at 0.2 and live until 0.7. So
    // there are 8 after 0.3 seconds and 3 after 0.6, when the duration is over but the system
    // still plays until they die.
    auto& system = Emitter(R"(duration="0.3" lifetime="0.5")", R"(<burst count="5"/><burst time="0.2" count="3"/>)");
    for (int round = 1; round <= 2; ++round) {
        Step();
        EXPECT_EQ(system.ParticleCount(), 5);
        RunFor(0.3f);
        EXPECT_EQ(system.ParticleCount(), 8);
        RunFor(0.3f);
        EXPECT_EQ(system.ParticleCount(), 3);
        EXPECT_TRUE(system.IsPlaying());
        RunFor(1);
        EXPECT_TRUE(system.IsStopped());
        EXPECT_EQ(m_Stops, round);
        system.Play();
    }
    Step();
    // Switching the object off clears its particles at once but is not an end to report, so the
    // count of stops stays at 2.
    system.GetObject().SetActive(false);
    Step();
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_EQ(m_Stops, 2);
}

// The battle waits for some systems to end, so their random lifetimes must not depend on what else plays: here a
// busy system that ticks first, drawing numbers in the same frames.
TEST_F(Particles, DrawNumbersOfTheirOwnSoThatOthersNeverChangeWhenTheyEnd) {
    const auto countsUntilStopped = [this](bool isOtherPlaying) {
        Restart();
        // The busy system is there in both runs and differs just in whether it plays, so nothing
        // else can explain a difference in the counts.
        Emitter(std::string(R"(loop="true" rate="600" lifetime="0.05 1" playOnStart=")") +
                (isOtherPlaying ? "true" : "false") + '"');
        auto& system = Emitter(R"(duration="0.05" lifetime="0.1 2")", R"(<burst count="6"/>)");
        std::vector<int> counts;
        for (int frame = 0; frame < 200 && !system.IsStopped(); ++frame) {
            Step();
            counts.push_back(system.ParticleCount());
        }
        return counts;
    };
    const std::vector<int> alone = countsUntilStopped(false);
    EXPECT_EQ(countsUntilStopped(true), alone);
    // The lifetimes were drawn: the particles died one by one, and within the range.
    EXPECT_GT(std::ranges::count_if(alone, [](int count) { return count > 0 && count < 6; }), 0);
    // The longest lifetime is 2 seconds; the two extra frames leave room for the start and the
    // end.
    EXPECT_LE(alone.size(), 2 / FrameTime + 2);
}

TEST_F(Particles, ALoopKeepsItsRateAtAnyFrameLengthAndDrainsWhenStopped) {
    auto& system = Emitter(R"(loop="true" duration="0.1" rate="100" lifetime="1" playOnStart="false")");
    Step();
    EXPECT_TRUE(system.IsStopped());
    system.Play();
    // A rate of 100 and a lifetime of 1 settle at 100 particles, and 2 seconds is long enough to
    // get there. The long frame spans two and a half rounds of the loop, whose births must all be
    // counted.
    for (const float frame : {0.004f, 0.25f}) {
        Step(static_cast<int>(2 / frame), frame);
        EXPECT_NEAR(system.ParticleCount(), 100, 1) << frame;
    }
    // No more are born, but those alive live on: about half are left after 0.5 seconds and none
    // after 1.1, when the end is reported.
    system.Stop();
    RunFor(0.5f);
    EXPECT_NEAR(system.ParticleCount(), 50, 2);
    RunFor(0.6f);
    EXPECT_EQ(m_Stops, 1);
}

TEST_F(Particles, KeepToTheirClockAndPauseAfterSimulate) {
    const std::string steady = R"(loop="true" rate="10" lifetime="2" )";
    auto &scaled = Emitter(steady), &unscaled = Emitter(steady + R"(clock="Unscaled")");
    auto &warm = Emitter(steady + R"(prewarm="true")"), &paused = Emitter(steady + R"(clock="Unscaled")");
    // Simulate gives 0.55 * 10, so 5 particles, and leaves the system paused while its unscaled
    // clock runs on. After Play, another 0.5 seconds bring it to 10. The odd 0.05 keeps the counts
    // away from the moment of a birth.
    paused.Simulate(0.55f);
    Time::SetScale(0);
    RunFor(1.05f);
    EXPECT_EQ(scaled.ParticleCount(), 0);
    EXPECT_EQ(unscaled.ParticleCount(), 10);
    // Prewarming fills it with rate times lifetime, 10 * 2, although scaled time stands still.
    EXPECT_NEAR(warm.ParticleCount(), 20, 1);
    EXPECT_EQ(paused.ParticleCount(), 5);
    paused.Play();
    RunFor(0.5f);
    EXPECT_EQ(paused.ParticleCount(), 10);
}

TEST_F(Particles, FlyFallAndFadeInTheirSpace) {
    const std::string shot = R"(direction="0" speed="2" gravity="4" lifetime="2" size="0.4" sizeOverLife="0:0 1:2" )";
    auto& local = Emitter(shot + R"(colorOverLife="0:#ff0000 1:#0000ff")", R"(<burst count="1"/>)");
    auto& world = Emitter(shot + R"(space="World" colors="#00ff00")", R"(<burst count="1"/>)");
    RunFor(1);
    // After 1 second both particles have flown to x = 2 and fallen by 4 / 2 to y = -2. The local
    // one moves up with its object to y = 1; the world one stays. Half way through life the colour
    // is half red, half blue, and the size 0.4 reaches 0.2 to each side.
    local.GetObject().SetPosition({0, 3, 0});
    world.GetObject().SetPosition({0, 3, 0});
    Render();
    EXPECT_THAT(At(2, 1), IsColor("#800080"));
    EXPECT_THAT(At(2.15f, -2), IsColor("#00ff00"));
    EXPECT_THAT(At(2.25f, -2), IsColor("#000000"));
}

TEST_F(Particles, StretchAlongTheirWay) {
    Emitter(R"(direction="45" speed="2.828" lifetime="2" size="0.1" stretch="0.5")", R"(<burst count="1"/>)");
    RunFor(1);
    Render();
    // The particle is at (2, 2). This point lies 0.57 ahead of it, far beyond its unstretched
    // size, and the next one 0.14 to its side, where stretching must add nothing.
    EXPECT_THAT(At(2.4f, 2.4f), IsColor("#ffffff"));
    EXPECT_THAT(At(2.1f, 1.9f), IsColor("#000000"));
}

TEST_F(Particles, ParticlesTrailsAndFiguresShowBelowACanvasUnbentAndFadeWithIt) {
    m_Camera->SetOrthographic(false);
    ShaderGlobals::Set("_Bend", 0.02f);
    ShaderGlobals::Set("_Light", {1, 0, 0, 1});
    m_Camera->SetWorldGlobals("_Bend", "_Light");
    Object& canvas = Add(R"(<Object><Canvas/><Object><AlphaGroup alpha="0.5"/>
        <Object pos="0 200"><ParticleSystem direction="0" speed="200" size="20"><burst count="1"/></ParticleSystem></Object>
        <Object name="comet" pos="-200 -200"><TrailRenderer lifetime="1" startWidth="40"/></Object>
        <Object scale="4"><SortingGroup/><SpriteRenderer material="Chara"/></Object></Object></Object>)");
    Step();
    // The step before lets the trail begin at the old place, so this jump draws it out from x =
    // -200 to 0.
    canvas.Find("comet")->SetLocalPosition({0, -200, 0});
    Step(29);
    Render();
    // The canvas's origin is at pixel (360, 640), so these are the particle at (100, 200), the
    // trail near its head, and the figure. Half white on black gives 80 in each channel; the red
    // light or the bend would change colour or place.
    for (const Vec2& point : {Vec2(460, 840), Vec2(340, 450), Vec2(360, 640)})
        EXPECT_THAT(Pixel(point), IsColor("#808080"));
    EXPECT_THAT(Pixel({400, 640}), IsColor("#000000")) << "no camera paints what is on a canvas";
}

TEST_F(Particles, ATrailTapersBehindAFollowerAndFadesAway) {
    Object& leader = Add(R"(<Object pos="-3 0"/>)");
    Object& follower = Add(R"(<Object><FollowConstraint offset="0 2"/><TrailRenderer lifetime="0.5"/></Object>)");
    follower.Get<FollowConstraint>()->SetSource(&leader);
    // The leader goes from x = -3 to 3, and the follower keeps 2 above it. The trail is thus wide
    // near x = 3, narrow at 0.8 and already gone at -0.5.
    for (int frame = 0; frame < 60; ++frame) {
        leader.SetPosition(leader.Position() + Vec3(0.1f, 0, 0));
        Step();
    }
    Render();
    EXPECT_THAT(At(2.8f, 2.4f), IsColor("#ffffff"));
    EXPECT_THAT(At(0.8f, 2), IsColor("#ffffff"));
    EXPECT_THAT(At(0.8f, 2.4f), IsColor("#000000"));
    EXPECT_THAT(At(-0.5f, 2), IsColor("#000000"));

    leader.Destroy();
    RunFor(0.6f);
    Render("gone");
    EXPECT_EQ(DrawCalls(), 0);
}

}  // namespace
}  // namespace loam
