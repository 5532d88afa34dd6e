/*
 * Plays one life after another until the steps asked for are spent, and sums up what went wrong. A
 * life has its own seed, data folder and driver; the seed picks the start and feeds the dice. Play
 * alternates bursts of mischief with an errand, and a check that throws Failure ends that life in
 * Live, which prints the notes and how to repeat it. The next life takes the next seed.
 */
#include "Monkey.h"

#include <filesystem>

#include <fmt/format.h>

#include "../Script.h"
#include "Audit.h"
#include "Errands.h"
#include "Mischief.h"
#include "engine/core/Errors.h"

namespace loam::playtest {
namespace {

constexpr std::int64_t StepsPerLife = 3000;
// The upper end is left out: 20 + Below(180) gives 20 to 199 steps.
constexpr int ShortestBurst = 20, LongestBurst = 200;

struct Start {
    std::string name, script;
};

// A life's seed chooses among these in turn.
const Start Starts[] = {
    {"fresh", ""},
    {"mid-game", "prepare-mid-game"},
    {"full roster", R"(prepare-mid-game
                       prepare-guard 1602 1 181
                       prepare-stock 1302 3
                       prepare-stock 1202
                       prepare-quests
                       prepare-talent 21)"},
    {"late game", R"(prepare-mid-game
                     prepare-wins 2 99
                     prepare-wins 3 99
                     prepare-wins 4 99
                     prepare-wins 5 2
                     prepare-exp 900000
                     prepare-gold 9000000)"},
    {"nearly broke", R"(prepare-mid-game
                        prepare-gold 300
                        prepare-gems 60)"},
};

struct Tally {
    std::int64_t steps = 0, frames = 0;
    int lives = 0, errors = 0, stuck = 0;
    NameMap<int> aims;
};

void Play(Hands& hands, const Start& start, std::optional<Vec2i> screen, std::int64_t steps, std::int64_t& step) {
    Driver& driver = hands.driver;
    driver.surroundings.locale = hands.dice.Pick({"en", "en", "ja", "es"});
    // The shape is drawn even when it is given, so that a seed plays the same deeds in every shape.
    const Vec2i drawn = hands.dice.Pick({Vec2i(720, 1280), Vec2i(720, 1680), Vec2i(720, 960)});
    driver.surroundings.screenSize = screen.value_or(drawn);
    RunLines(driver, start.script, start.name);
    driver.Start();

    // Checked only between bursts: with 3000 steps asked for, a burst that begins at 2999 can
    // carry the life to 3198.
    while (step < steps) {
        Mischief mischief(hands);
        // A burst is never cut short, so that asking for a failure's step meets the same checks.
        for (int left = ShortestBurst + hands.dice.Below(LongestBurst - ShortestBurst); left > 0; --left) {
            // Counted before the deed runs, and through a reference, so that Live can name the
            // failing step after a throw.
            ++step;
            mischief.Step();
            AuditPauses();
            AuditPools(driver);
        }
        AuditData(driver);
        RunErrand(hands);
        // The errand has played the game too, so the pools are checked once more.
        AuditPools(driver);
    }
    driver.Stop();
}

void Live(Driver::Surroundings surroundings, std::optional<Vec2i> screen, std::int64_t steps, Tally& tally) {
    // Read now, because surroundings is moved into the driver below.
    const std::uint32_t seed = surroundings.seed;
    // With five starts, seed 7 gives 7 % 5 = 2, the full roster.
    const Start& start = Starts[seed % std::size(Starts)];
    surroundings.dataFolder += fmt::format("/{}", seed);
    std::filesystem::create_directories(surroundings.dataFolder);

    Driver driver(std::move(surroundings));
    Hands hands(driver, seed);
    std::int64_t step = 0;
    try {
        Play(hands, start, screen, steps, step);
    } catch (const Failure& failure) {
        ++(dynamic_cast<const Stuck*>(&failure) ? tally.stuck : tally.errors);
        // Only a given shape has to be repeated; a drawn one follows from the seed.
        const std::string shape = screen ? fmt::format(" --screen {}x{}", screen->x, screen->y) : "";
        fmt::print(stderr, "{}\nseed {} ({}) failed at step {}: {}\nrepeat it with --seed {} --steps {}{}\n",
                   fmt::join(hands.Notes(), "\n"), seed, start.name, step, failure.what(), seed, step, shape);
        // A failure before the start or during a restart may leave no running game to picture.
        if (driver.IsRunning()) Guarded([&] { driver.Screenshot(fmt::format("monkey-{}", seed)); });
    }

    ++tally.lives;
    // A life that fails before its first step still counts as one; otherwise RunMonkey would loop
    // forever if every start failed.
    tally.steps += std::max<std::int64_t>(step, 1);
    tally.frames += driver.Frames();
    for (const auto& [name, count] : hands.Aims()) tally.aims[name] += count;
    // A sanitizer's report ends the program, and then this line tells which seed came last.
    fmt::print("seed {} ({}): {} steps, {} frames\n", seed, start.name, step, driver.Frames());
    std::fflush(stdout);
}

}  // namespace

int RunMonkey(const Driver::Surroundings& surroundings, std::optional<Vec2i> screen, std::int64_t steps,
              bool listControls) {
    Tally tally;
    // Live gets a copy, so the seed it adds to the data folder does not pile up from life to life.
    for (auto next = surroundings; tally.steps < steps; ++next.seed)
        Live(next, screen, std::min(steps - tally.steps, StepsPerLife), tally);

    if (listControls)
        for (const auto& [name, count] : tally.aims) fmt::print("{:8} {}\n", count, name);
    fmt::print("steps={} errors={} stuck={} lives={} frames={} controls={}\n", tally.steps, tally.errors, tally.stuck,
               tally.lives, tally.frames, tally.aims.size());
    return tally.errors + tally.stuck == 0 ? 0 : 1;
}

}  // namespace loam::playtest
