// Play scripts: a command on each line, words apart or in double quotes, and comments from a word that begins with #.
// Commands, states and places register themselves from the files that define them; `playtest help` lists them.
#pragma once

#include <filesystem>
#include <span>

#include "Driver.h"

namespace loam::playtest {

// One line of a script, as its command sees it.
struct Line {
    bool Has(size_t index) const { return index < words.size(); }
    const std::string& Word(size_t index) const;
    float Number(size_t index) const;
    float Number(size_t index, float whenAbsent) const { return Has(index) ? Number(index) : whenAbsent; }
    // A screen point: the middle of a node, "x,y" in pixels from the upper left corner, or a registered "kind:where".
    Vec2 Place(size_t index) const;
    // A file named from the script's own folder.
    std::filesystem::path File(size_t index) const { return folder / Word(index); }

    Driver& driver;
    // What follows the command's name.
    std::vector<std::string> words;
    std::filesystem::path folder;
};

// How long a command waits for its subject unless the line says otherwise.
inline constexpr float Patience = 10;

struct Command {
    // The name, then the arguments; optional ones in brackets.
    std::string_view usage, meaning;
    void (*run)(const Line& line);
    // Commands that set up the next start leave the game as it is; all others start it first.
    bool needsGame = true;
};

// Something a script can ask about the game. Reading one changes nothing. "name:argument" passes an argument.
struct State {
    std::string_view name, meaning;
    std::string (*read)(const Driver& driver, std::string_view argument);
};

struct PlaceKind {
    std::string_view name, meaning;
    Vec2 (*find)(std::string_view where);
};

// Each gives true, to initialise a static with.
bool Register(std::span<const Command> commands);
bool Register(std::span<const State> states);
bool Register(std::span<const PlaceKind> places);

std::string ReadState(const Driver& driver, std::string_view name);
// Throws Failure, naming the file and the line.
void RunScript(Driver& driver, const std::filesystem::path& file);
// The same for a script in memory, which is taken to be that file.
void RunLines(Driver& driver, const std::string& script, const std::filesystem::path& file);
std::string Help();

}  // namespace loam::playtest
