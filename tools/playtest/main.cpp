/*
 * Turns the command line into one kind of play. Each subcommand binds its options to variables of
 * main and does its work in a callback, which CLI11 calls from within `app.parse`, so everything
 * must be declared and bound before that call. A callback that can fail leaves its exit status in
 * the shared `status`, which main returns at the end. Playing a single script is done here, by
 * Run, which sets up the driver and, on request, the recording of sound; the other modes hand
 * their options on.
 */
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "Lessons.h"
#include "Script.h"
#include "TemporaryFolder.h"
#include "bench/Bench.h"
#include "campaign/Campaign.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Heap.h"
#include "gallery/Gallery.h"
#include "monkey/Monkey.h"
#include "replay/Replay.h"

namespace loam::playtest {
namespace {

// "720x1280"; empty unless both are whole numbers above 0.
std::optional<Vec2i> ScreenSize(const std::string& text) {
    // "720x1280" is read in two steps: the first number stops at the x, and the second starts one
    // past it and must use up the rest. "720x1280px" is refused because characters are left over,
    // and "0x1280" because a side is not above 0.
    Vec2i size;
    const char* end = text.data() + text.size();
    const auto [cross, widthError] = std::from_chars(text.data(), end, size.x);
    // The end is tested before the character is read, so "720" alone is refused without a look
    // past the text.
    if (widthError != std::errc() || cross == end || *cross != 'x') return {};
    const auto [last, heightError] = std::from_chars(cross + 1, end, size.y);
    if (heightError != std::errc() || last != end || size.x <= 0 || size.y <= 0) return {};
    return size;
}

// With a sound file, the game's mix is written to it as it is heard, 16-bit stereo at 44.1 kHz, and the run keeps to
// real time so that the mix lines up with the play.
int Run(const std::string& script, Driver::Surroundings surroundings, const std::string& soundFile) {
    // Declared ahead of the driver because locals are destroyed in reverse order: the folder's
    // owner has to outlast the game that saves into it.
    std::optional<TemporaryFolder> scratch;
    if (surroundings.dataFolder.empty()) surroundings.dataFolder = scratch.emplace().path;

    std::optional<AudioDevice> audio;
    // SDL looks at these variables when the device is opened, so they must be set before
    // `audio.emplace()`. The disk driver writes the samples to the named file and needs no sound
    // card.
    if (!soundFile.empty()) {
        ::setenv("SDL_AUDIODRIVER", "disk", true);
        ::setenv("SDL_DISKAUDIOFILE", soundFile.c_str(), true);
        if (!audio.emplace().IsOpen()) {
            fmt::print(stderr, "could not open {} for the sound\n", soundFile);
            return 1;
        }
    }
    Driver driver(std::move(surroundings));
    driver.checkFrame = LessonCover;
    std::FILE* played = nullptr;
    if (audio) {
        // Beside it, what starts to play: the frame, the game's seconds and the sound's name.
        played = std::fopen((soundFile + ".log").c_str(), "w");
        // The log is an extra: when it could not be opened, `played` is null and the run goes on
        // without it.
        driver.onStart = [&driver, played] {
            Audio::OnPlay().Add(Application::Current(), [&driver, played](const std::string& sound) {
                if (played) fmt::print(played, "{} {:.3f} {}\n", driver.Frames(), driver.GameSeconds(), sound);
            });
        };
        using Clock = std::chrono::steady_clock;
        // Takes over the stepping of the engine and sleeps after each step until the frame is due.
        // `due` lives in the closure from one frame to the next, hence `mutable`.
        driver.runFrame = [due = Clock::now()](Engine& engine, float seconds) mutable {
            engine.Step(seconds);
            // Lateness is made up for, but by 100 ms at most. If a frame of 20 ms takes 500 ms,
            // `due` would lie 480 ms in the past; it is raised to 100 ms, so only a few frames run
            // without sleep, not a long burst of them.
            due = std::max(due + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds)),
                           Clock::now() - std::chrono::milliseconds(100));
            std::this_thread::sleep_until(due);
        };
    }
    // Becomes true only after the script and the shutdown have both gone through, so a Failure
    // from `Stop` fails the run as well. Other exceptions are not caught here and end in main's
    // handler.
    bool hasPassed = false;
    try {
        RunScript(driver, script);
        driver.Stop();
        hasPassed = true;
    } catch (const Failure& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        if (driver.IsRunning()) Guarded([&] { driver.Screenshot("failure"); });
    }
    fmt::print("result={} frames={} game_seconds={:.1f} pictures={}\n", hasPassed ? "passed" : "failed",
               driver.Frames(), driver.GameSeconds(), driver.Pictures());
    if (played) std::fclose(played);
    return hasPassed ? 0 : 1;
}

}  // namespace
}  // namespace loam::playtest

// The whole body is a try block, so an exception from the set-up or from a subcommand ends in the
// handler at the bottom, as result=failed and status 1. The locals of the body are already
// destroyed when that handler runs.
int main(int argc, char** argv) try {
    using namespace loam::playtest;
    loam::LimitHeaps();

    CLI::App app("Plays Loam Tassel Keepers offscreen, through pointer and key events.");
    app.require_subcommand(1);
    std::string script;
    // Several subcommands write into this one struct. Their options cannot mix, since exactly one
    // subcommand is accepted for a run. The picture folder given here is the default for all that
    // offer --out.
    Driver::Surroundings surroundings{.pictureFolder = "build/pictures"};
    int status = 0;

    auto* run = app.add_subcommand("run", "Play a script");
    run->add_option("FILE", script)->required();
    run->add_option("--data-dir", surroundings.dataFolder, "Where the game saves; a fresh folder when absent");
    run->add_option("--seed", surroundings.seed, "Seeds the game's randomness");
    run->add_option("--out", surroundings.pictureFolder, "Where pictures go")->capture_default_str();
    std::string screen = "720x1280";
    // For a CLI11 validator an empty string means accepted, and other text is the complaint shown
    // to the user.
    run->add_option("--screen", screen, "The window's width and height in pixels")
        ->check(CLI::Validator([](std::string& size) { return ScreenSize(size) ? "" : "not WIDTHxHEIGHT"; }, "WxH"))
        ->capture_default_str();
    std::string soundFile;
    run->add_option("--sound", soundFile,
                    "Writes what is heard to this file, raw 16-bit stereo at 44.1 kHz, in real time");
    run->callback([&] {
        // Can be followed without a test: a given size has passed the validator, and the default
        // is well formed. A new default must be so too, because defaults are not checked.
        surroundings.screenSize = *ScreenSize(screen);
        status = Run(script, surroundings, soundFile);
    });

    std::int64_t steps = 3000;
    bool listControls = false;
    auto* monkey = app.add_subcommand("monkey", "Play at random, in search of faults and dead ends");
    monkey->add_option("--seed", surroundings.seed, "Of the first life")->capture_default_str();
    monkey->add_option("--steps", steps, "In all lives together")->capture_default_str();
    monkey->add_flag("--controls", listControls, "List how often each control was aimed at");
    monkey->add_option("--out", surroundings.pictureFolder, "Where pictures of failures go")->capture_default_str();
    std::string monkeyScreen;
    monkey->add_option("--screen", monkeyScreen, "The shape every life starts in, in place of one at random")
        ->check(CLI::Validator([](std::string& size) { return ScreenSize(size) ? "" : "not WIDTHxHEIGHT"; }, "WxH"));
    monkey->callback([&] {
        // The struct holds only the path, so the folder's owner must stay in scope until RunMonkey
        // has returned.
        const TemporaryFolder scratch;
        surroundings.dataFolder = scratch.path;
        // Empty text means that the option was left out, as the validator refuses an empty size.
        // No shape then leaves the choice to chance.
        const std::optional<loam::Vec2i> shape = monkeyScreen.empty() ? std::nullopt : ScreenSize(monkeyScreen);
        status = RunMonkey(surroundings, shape, steps, listControls);
    });

    CampaignPlan plan;
    // One table serves both the check of --player and the lookup in the callback, so `at` finds
    // every name that was let through. The default is not checked and must remain a key.
    const std::map<std::string, Skill> skills{{"idle", Skill::Idle},
                                              {"casual", Skill::Casual},
                                              {"slow", Skill::Slow},
                                              {"novice", Skill::Novice},
                                              {"good", Skill::Good}};
    std::string player = "casual";
    auto* campaign = app.add_subcommand("campaign", "Play from a fresh install to the last boss");
    campaign->add_option("--seed", surroundings.seed, "Seeds the game and the player")->capture_default_str();
    campaign->add_option("--player", player, "How it plays the board")
        ->check(CLI::IsMember(skills))
        ->capture_default_str();
    campaign->add_option("--read-first", plan.pace.readFirst, "Seconds over the board before a battle's first move")
        ->check(CLI::NonNegativeNumber);
    campaign->add_option("--move-every", plan.pace.moveEvery, "Seconds between moves, in place of the player's pace")
        ->check(CLI::PositiveNumber);
    // A plain flag would set its variable to true, but this one has to clear `isLevelling`, hence
    // the callback.
    campaign->add_flag_callback(
        "--never-level", [&plan] { plan.pace.isLevelling = false; },
        "Never levels a guard at Camp, as some people play");
    campaign->add_option("--areas", plan.areas, "Stop when so many are cleared")->check(CLI::PositiveNumber);
    // Both ends are included, so 2 and 5 are accepted, while 1 is refused.
    campaign->add_option("--from-area", plan.fromArea, "Begin as prepare-area does, at that area's first stage")
        ->check(CLI::Range(2, 5));
    // `needs` looks the other option up by name at once, so --from-area has to be added before the
    // options that depend on it.
    campaign
        ->add_option("--from-level", plan.fromLevel, "With --from-area, win the levels of its route before this one")
        ->check(CLI::PositiveNumber)
        ->needs("--from-area");
    campaign
        ->add_option("--levels", plan.levels,
                     "With --from-area, raise every guard by so many levels, as prepare-levels does")
        ->check(CLI::PositiveNumber)
        ->needs("--from-area");
    campaign->add_option("--stages", plan.stages, "Stop after so many stages")->check(CLI::PositiveNumber);
    campaign->add_flag("--verbose", plan.isVerbose, "Print a line for each stage");
    campaign->add_option("--out", surroundings.pictureFolder, "Where a failure's picture goes")->capture_default_str();
    campaign->add_option("--runs", plan.runs, "Campaigns with the seeds from --seed on")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    campaign->add_option("--jobs", plan.jobs, "Campaigns played side by side")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    campaign->callback([&] {
        plan.skill = skills.at(player);
        status = RunCampaigns(surroundings, plan);
    });

    GalleryOptions gallery;
    auto* exhibit = app.add_subcommand("gallery", "Picture every screen in every language and shape, and count faults");
    exhibit->add_option("DIR", gallery.folder)->required();
    exhibit->add_option("--scripts", gallery.scriptFolder, "Where the tours are")->capture_default_str();
    // Bound to a vector, so several names can follow, or the option can be repeated. Left out, it
    // stays empty, which stands for all tours; --pass works alike.
    exhibit->add_option("--tour", gallery.tours, "Only these tours");
    exhibit->add_option("--pass", gallery.passes, "Only these of en, ja, zh-CN, zh-TW, es, tall and wide");
    exhibit->add_option("--jobs", gallery.jobs, "Passes run side by side")->check(CLI::PositiveNumber);
    exhibit->callback([&] { status = RunGallery(gallery); });

    int trips = 50;
    auto* bench = app.add_subcommand("bench", "Measure speed and memory; best on an idle machine");
    bench->add_option("--trips", trips, "Between home and play")->capture_default_str();
    bench->add_option("--out", surroundings.pictureFolder, "Where pictures go")->capture_default_str();
    // The empty group below keeps this flag out of the help text.
    bool isSceneSwitches = false;
    // The benchmark's own child, which it starts on an empty shader cache.
    bench->add_flag("--scene-switches", isSceneSwitches)->group("");
    // In the child's mode `status` stays 0 and the figures go to standard output; otherwise
    // RunBench decides the status.
    bench->callback([&] {
        const TemporaryFolder scratch;
        surroundings.dataFolder = scratch.path;
        if (!isSceneSwitches) status = RunBench(surroundings, trips);
        if (isSceneSwitches) fmt::print("{}\n", RunSceneSwitches(surroundings));
    });

    // Has to come before the parse, like every other subcommand.
    AddReplayCommands(app, surroundings, status);

    app.add_subcommand("help", "List what scripts can say")->callback([] { fmt::print("{}result=passed\n", Help()); });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports --help as a ParseError, one whose exit code is 0. `exit` prints the
        // help or the complaint, and only a real error adds the failed result.
        status = app.exit(error);
        if (status != 0) fmt::print("result=failed\n");
    }
    return status;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    fmt::print("result=failed\n");
    return 1;
}
