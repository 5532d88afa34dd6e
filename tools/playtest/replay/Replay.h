// Recorded plays. A recording holds a play's seed, the lines that made its save, every input event with the frame
// that it reached, and hashes of the battle at checkpoints. The board and each fighter's life follow from the seed
// and the inputs alone, so a replay that feeds the same events must meet every checkpoint; the first that it misses
// is named with what differs. A recording covers one start of the game; it may not restart, suspend, resize or move
// the clock.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../Driver.h"

namespace CLI {
class App;
}

namespace loam::playtest {

// What the battle looks like after a frame, in three parts that are compared apart. All are empty without a battle.
struct Snapshot {
    // Each cell's type and rank, and the empty ones.
    std::string board;
    // The life of each fighter on the field, in the order of the tree.
    std::string lives;
    // The gold, experience and rewards collected so far.
    std::string drops;

    static Snapshot Take();
    // A hash of each part that repeats across runs, or "-" for an empty part.
    std::vector<std::string> Hashes() const;
};

struct Recording {
    // The inputs and the length of a frame that was not of the game's own rate, by frame; frame 1 is the first
    // of the start.
    struct Frame {
        std::vector<InputEvent> events;
        std::optional<float> seconds;
    };

    std::uint32_t seed = 1;
    int every = 30;
    // Script lines that ran before the game started, which prepare the save.
    std::vector<std::string> setup;
    std::map<std::int64_t, Frame> frames;
    // The hashes of board, lives and drops after each checkpoint's frame.
    std::map<std::int64_t, std::vector<std::string>> checks;
    std::int64_t lastFrame = 0;

    // Throws Failure, naming the line.
    static Recording Parse(const std::string& text);
    std::string Write() const;
};

// Plays the script, which lies beside the recording, and writes it there.
void Record(Driver::Surroundings surroundings, const std::filesystem::path& script, const std::filesystem::path& out,
            int every);
// Throws Failure at the first checkpoint that differs. Gives the number of checkpoints met.
int Replay(Driver::Surroundings surroundings, const std::filesystem::path& file);

// The commands "record" and "replay".
void AddReplayCommands(CLI::App& app, Driver::Surroundings& surroundings, int& status);

}  // namespace loam::playtest
