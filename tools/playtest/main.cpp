#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "Script.h"

namespace loam::playtest {
namespace {

namespace fs = std::filesystem;

// An empty folder that goes with this object.
struct TemporaryFolder {
    TemporaryFolder() {
        if (!::mkdtemp(path.data())) throw std::runtime_error("cannot make " + path);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }

    std::string path = fs::temp_directory_path() / "loamtassel-playtest-XXXXXX";
};

int Run(const std::string& script, Driver::Surroundings surroundings) {
    std::optional<TemporaryFolder> scratch;
    if (surroundings.dataFolder.empty()) surroundings.dataFolder = scratch.emplace().path;

    Driver driver(std::move(surroundings));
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
    return hasPassed ? 0 : 1;
}

}  // namespace
}  // namespace loam::playtest

int main(int argc, char** argv) {
    using namespace loam::playtest;

    CLI::App app("Plays Loam Tassel Keepers offscreen, through pointer and key events.");
    app.require_subcommand(1);
    std::string script;
    Driver::Surroundings surroundings{.pictureFolder = "build/pictures"};
    int status = 0;

    auto* run = app.add_subcommand("run", "Play a script");
    run->add_option("FILE", script)->required();
    run->add_option("--data-dir", surroundings.dataFolder, "Where the game saves; a fresh folder when absent");
    run->add_option("--seed", surroundings.seed, "Seeds the game's randomness");
    run->add_option("--out", surroundings.pictureFolder, "Where pictures go")->capture_default_str();
    run->callback([&] { status = Run(script, surroundings); });

    app.add_subcommand("help", "List what scripts can say")->callback([] { fmt::print("{}", Help()); });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        fmt::print("result=failed\n");
        return 1;
    }
    return status;
}
