/*
 * Records a script's play through hooks on a Driver, and plays a recording again to compare the
 * hashes of its checkpoints. Both count frames from the value of driver.Frames() at the latest
 * start, so a frame number means the same in either. While recording, a Watch refuses what a
 * replay could not repeat. A replay needs its seed set before the Driver is built, then runs the
 * setup lines, and only then sets its hooks and starts the play. Whatever goes wrong leaves as a
 * Failure.
 */
#include "Replay.h"

#include <sstream>

#include <fmt/core.h>

#include "../Script.h"
#include "engine/render/Screen.h"
#include "engine/resources/Files.h"
#include "engine/time/Time.h"

namespace loam::playtest {
namespace {

// In the order of Snapshot::Hashes(), since Replay uses one index for both.
constexpr std::string_view PartNames[] = {"board", "lives", "drops"};

bool IsBlank(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == line.npos || line[first] == '#';
}

// Watches one start of the game for what a recording cannot repeat.
class Watch {
public:
    // With the first frame of the start.
    void Begin() {
        // Begin runs at frame 1 of every start, those of the setup lines included, so the next
        // Check takes the size and the clock's lead afresh.
        m_Frames = 0;
        Application::Current().onSuspend.Add(Application::Current(),
                                             [] { throw Failure("a recording cannot suspend the game"); });
    }
    // After each frame.
    void Check(double gameSeconds) {
        if (m_Frames++ == 0) {
            m_Size = Screen::Size();
            // The wall clock counts in milliseconds. A clock of 500000 at 0.5 s of play is 499500
            // ahead, and it has to keep that lead.
            m_ClockAhead = static_cast<double>(Env().wallClock()) - gameSeconds * 1000;
        }
        if (Screen::Size() != m_Size) throw Failure("a recording cannot resize the window");
        // Up to 2 ms of drift pass. With a lead of 499500, a clock of 501002 at 1.5 s is accepted
        // and 501003 is not.
        if (std::abs(static_cast<double>(Env().wallClock()) - gameSeconds * 1000 - m_ClockAhead) > 2)
            throw Failure("a recording cannot move the clock");
    }

private:
    Vec2i m_Size{0};
    double m_ClockAhead = 0;
    std::int64_t m_Frames = 0;
};

}  // namespace

// Runs the script one line at a time to tell the lines that prepare the save from those that play.
// The recording is written at the very end, so a Failure on the way writes none. The value of
// every must not be 0, as frames are divided by it.
void Record(Driver::Surroundings surroundings, const std::filesystem::path& script, const std::filesystem::path& out,
            int every) {
    const auto text = Files::Read(script);
    if (!text) throw Failure("cannot read " + script.string());
    Driver driver(std::move(surroundings));
    // The seed is read from the driver because surroundings has been moved from.
    Recording recording{.seed = driver.surroundings.seed, .every = every};
    std::int64_t start = 0;
    int startsInLine = 0;
    Watch watch;

    // Each start throws away what was gathered before it, so only the inputs and checkpoints of
    // the last start remain.
    driver.onStart = [&] {
        ++startsInLine;
        start = driver.Frames();
        recording.frames.clear();
        recording.checks.clear();
    };
    driver.onFeed = [&](const InputEvent& event) {
        // An event reaches the frame after those already run: with a start at 100 and 140 frames
        // counted, it belongs to frame 41.
        recording.frames[driver.Frames() - start + 1].events.push_back(event);
    };
    driver.runFrame = [&](Engine& engine, float seconds) {
        // The frame being run is already counted here, so the first of a start is 1.
        const std::int64_t frame = driver.Frames() - start;
        if (frame == 1) watch.Begin();
        if (seconds != 1.f / static_cast<float>(Time::FrameRate())) recording.frames[frame].seconds = seconds;
        engine.Step(seconds);
        watch.Check(driver.GameSeconds());
        // Taken after the engine's step, as in Replay. With every at 30 this gives frames 30, 60,
        // 90 and so on.
        if (frame % every == 0) recording.checks[frame] = Snapshot::Take().Hashes();
    };

    // The lines before the one that leaves the game running prepare the save, and are run again before a replay.
    std::istringstream lines(*text);
    bool isPlaying = false;
    int number = 0;
    for (std::string line; std::getline(lines, line); ++number) {
        if (IsBlank(line)) continue;
        startsInLine = 0;
        // The line keeps its number in messages.
        RunLines(driver, std::string(number, '\n') + line, script);
        if (isPlaying && startsInLine > 0)
            throw Failure(fmt::format("{}:{}: a recording cannot restart the game", script.string(), number + 1));
        // Lines that leave the game stopped before the play become setup. Lines after the play has
        // begun are not kept, since the hooks have already caught their inputs.
        if (isPlaying || !driver.IsRunning()) {
            if (!isPlaying) recording.setup.push_back(line);
            continue;
        }
        // With two starts in one line, the first would be cleared by onStart and be missing from
        // the setup as well, so a replay would lack the save it made.
        if (startsInLine > 1)
            throw Failure(fmt::format("{}:{}: put the lines that prepare the save on lines of their own",
                                      script.string(), number + 1));
        isPlaying = true;
    }
    if (!isPlaying) throw Failure("the script never starts the game");
    recording.lastFrame = driver.Frames() - start;
    driver.Stop();
    Files::WriteAtomically(out, recording.Write());
}

int Replay(Driver::Surroundings surroundings, const std::filesystem::path& file) {
    const auto text = Files::Read(file);
    if (!text) throw Failure("cannot read " + file.string());
    const Recording recording = Recording::Parse(*text);
    // The recorded seed replaces the caller's.
    surroundings.seed = recording.seed;
    Driver driver(std::move(surroundings));

    std::string setup;
    for (const std::string& line : recording.setup) setup += line + '\n';
    // Runs before the hooks are set, so starts made by the setup are neither counted nor compared.
    RunLines(driver, setup, file);
    if (driver.IsRunning()) throw Failure("the setup leaves the game running");

    std::int64_t start = 0;
    int met = 0;
    driver.onStart = [&] { start = driver.Frames(); };
    driver.runFrame = [&](Engine& engine, float seconds) {
        engine.Step(seconds);
        const std::int64_t frame = driver.Frames() - start;
        const auto check = recording.checks.find(frame);
        if (check == recording.checks.end()) return;
        const Snapshot now = Snapshot::Take();
        const std::vector<std::string> hashes = now.Hashes();
        const std::string* texts[] = {&now.board, &now.lives, &now.drops};
        std::string differences;
        // All parts are compared before the throw, so the message names each one that differs.
        for (size_t part = 0; part < hashes.size(); ++part)
            if (hashes[part] != check->second.at(part))
                differences += fmt::format("\n  {}: recorded {}, now {} of \"{}\"", PartNames[part],
                                           check->second[part], hashes[part], *texts[part]);
        if (!differences.empty())
            throw Failure(fmt::format("{}: the checkpoint at frame {} ({:.2f} s) differs{}", file.string(), frame,
                                      driver.GameSeconds(), differences));
        ++met;
    };

    driver.Start();
    // Start() has already run frame 1.
    for (std::int64_t frame = 2; frame <= recording.lastFrame; ++frame) {
        const auto found = recording.frames.find(frame);
        if (found == recording.frames.end()) {
            driver.Step();
            continue;
        }
        // Fed before the step, so that the events reach this very frame.
        for (const InputEvent& event : found->second.events) Input::Feed(event);
        driver.Step(found->second.seconds);
    }
    driver.Stop();
    // A wrong hash throws at once, but a checkpoint whose frame never came would go unnoticed
    // without this count.
    if (met != std::ssize(recording.checks))
        throw Failure(
            fmt::format("{}: only {} of {} checkpoints were reached", file.string(), met, recording.checks.size()));
    return met;
}

}  // namespace loam::playtest
