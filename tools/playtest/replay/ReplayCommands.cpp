/*
 * Adds the two subcommands to a CLI11 app, which fills the bound variables while parsing and then
 * runs the callback of the command that was given. Each callback points the shared surroundings at
 * a temporary data folder, calls Record or Replay, and turns a Failure into a message on stderr, a
 * result line on stdout and a status of 1.
 */
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "../TemporaryFolder.h"
#include "Replay.h"

namespace loam::playtest {

void AddReplayCommands(CLI::App& app, Driver::Surroundings& surroundings, int& status) {
    // Static because the options keep references to these until the app parses, after this
    // function has returned. For the same reason surroundings and status must outlive the parsing.
    static std::string script, out;
    static std::vector<std::string> files;
    static int every = 30, times = 1;

    auto* record = app.add_subcommand("record", "Play a script and record its inputs and checkpoints");
    record->add_option("FILE", script)->required();
    record->add_option("--out", out, "The recording; beside the script, named after it, when absent");
    record->add_option("--seed", surroundings.seed, "Seeds the game's randomness")->capture_default_str();
    record->add_option("--every", every, "Frames between checkpoints")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    record->callback([&] {
        const TemporaryFolder scratch;
        surroundings.dataFolder = scratch.path;
        // Without --out, "plays/a.txt" is recorded to "plays/a.replay".
        const std::filesystem::path path =
            out.empty() ? std::filesystem::path(script).replace_extension(".replay") : std::filesystem::path(out);
        try {
            Record(surroundings, script, path, every);
            fmt::print("result=passed recording={}\n", path.string());
        } catch (const Failure& failure) {
            fmt::print(stderr, "{}\n", failure.what());
            fmt::print("result=failed\n");
            status = 1;
        }
    });

    auto* replay = app.add_subcommand("replay", "Play recordings again and compare their checkpoints");
    replay->add_option("FILE", files)->required();
    replay->add_option("--times", times, "Plays each so many times")->check(CLI::PositiveNumber)->capture_default_str();
    replay->add_option("--out", surroundings.pictureFolder, "Where pictures go")->capture_default_str();
    replay->callback([&] {
        int replays = 0, checkpoints = 0, failures = 0;
        for (const std::string& file : files) {
            for (int time = 0; time < times; ++time) {
                // Made inside the loop, so that no round starts from the saves of another.
                const TemporaryFolder scratch;
                surroundings.dataFolder = scratch.path;
                try {
                    // A replay that fails throws before it gives its count, so the checkpoints it
                    // did meet are not in the sum. The remaining rounds and files still run.
                    checkpoints += Replay(surroundings, file);
                } catch (const Failure& failure) {
                    fmt::print(stderr, "{}\n", failure.what());
                    ++failures;
                }
                ++replays;
            }
        }
        // Two files with --times 3 make replays=6, and a single failure among them sets the status
        // to 1.
        fmt::print("result={} replays={} failed={} checkpoints={}\n", failures == 0 ? "passed" : "failed", replays,
                   failures, checkpoints);
        status = failures == 0 ? 0 : 1;
    });
}

}  // namespace loam::playtest
