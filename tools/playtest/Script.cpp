/*
 * Runs play scripts by splitting each line into words, looking the first up among the registered
 * commands and handing it the rest as a Line. Commands, states and places each have their own
 * registry, filled by other files before any script runs and read by Lookup. Errors from a command
 * surface as a Failure that carries the file and line, and the first one ends the script.
 */
#include "Script.h"

#include <iomanip>
#include <sstream>

#include <fmt/core.h>

#include "Nodes.h"
#include "engine/render/Screen.h"
#include "engine/resources/Files.h"

namespace loam::playtest {
namespace {

// The map is a local static because other files register during static initialisation, whose order
// across files is not fixed. It is built on first use, so it exists whichever file comes first.
template <class T>
NameMap<T>& Registry() {
    static NameMap<T> entries;
    return entries;
}

template <class T>
const T& Lookup(std::string_view name, std::string_view what) {
    const auto found = Registry<T>().find(name);
    if (found == Registry<T>().end()) throw Failure(fmt::format("there is no {} \"{}\"", what, name));
    return found->second;
}

// The key is the title up to its first space or colon: "tap-raises PLACE TEXT" is filed under
// tap-raises and "guard:UID" under guard. Titles are views, so their text must outlive the
// registry, as literals do.
template <class T>
bool RegisterAll(std::span<const T> entries, std::string_view T::*title) {
    for (const T& entry : entries) Registry<T>().emplace(Split(entry.*title, " :").at(0), entry);
    return true;
}

template <class T>
std::string Describe(std::string_view heading, std::string_view T::*title) {
    std::string text = fmt::format("{}\n", heading);
    for (const auto& [name, entry] : Registry<T>()) text += fmt::format("  {:<44}{}\n", entry.*title, entry.meaning);
    return text;
}

// Only the first colon cuts, so an argument may hold more of them. Both halves are views into the
// text given, which must stay alive while they are used.
std::pair<std::string_view, std::string_view> SplitAtColon(std::string_view text) {
    const size_t colon = text.find(':');
    return {text.substr(0, colon), colon == text.npos ? "" : text.substr(colon + 1)};
}

// The peek comes before each word, so # starts a comment only there: a#b stays one word, and so
// does a quoted "#1".
std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; (stream >> std::ws).peek() != '#' && stream >> std::quoted(word);) words.push_back(word);
    return words;
}

}  // namespace

const std::string& Line::Word(size_t index) const {
    if (!Has(index)) throw Failure("an argument is missing");
    return words[index];
}

float Line::Number(size_t index) const {
    float number = 0;
    ParseValue(Word(index), number);
    return number;
}

// The kind is tried before the comma, so what follows a kind may itself hold commas. A word with
// nothing after its colon falls through to the later forms.
Vec2 Line::Place(size_t index) const {
    const std::string& word = Word(index);
    if (const auto [kind, where] = SplitAtColon(word); !where.empty())
        return Lookup<PlaceKind>(kind, "kind of place").find(where);
    if (word.find(',') != word.npos) {
        Vec2 point;
        ParseValue(ReplaceAll(word, ",", " "), point);
        // Scripts count y downwards, the screen upwards: on a screen 720 high, "100,50" becomes
        // (100, 670).
        return {point.x, static_cast<float>(Screen::Size().y) - point.y};
    }
    driver.WaitOut([&] { return FindShown(word) ? "" : word + " is not shown"; }, Patience);
    return ScreenCenter(*FindShown(word));
}

bool Register(std::span<const Command> commands) {
    return RegisterAll(commands, &Command::usage);
}

bool Register(std::span<const State> states) {
    return RegisterAll(states, &State::name);
}

bool Register(std::span<const PlaceKind> places) {
    return RegisterAll(places, &PlaceKind::name);
}

std::string ReadState(const Driver& driver, std::string_view name) {
    const auto [state, argument] = SplitAtColon(name);
    return Lookup<State>(state, "state").read(driver, argument);
}

void RunScript(Driver& driver, const std::filesystem::path& file) {
    const auto script = Files::Read(file);
    if (!script) throw Failure("cannot read " + file.string());
    RunLines(driver, *script, file);
}

void RunLines(Driver& driver, const std::string& script, const std::filesystem::path& file) {
    std::istringstream lines(script);
    int number = 0;
    for (std::string text; std::getline(lines, text);) {
        // Blank and comment lines count too, so the number in an error matches the file.
        ++number;
        const auto words = Words(text);
        if (words.empty()) continue;
        try {
            const auto& command = Lookup<Command>(words[0], "command");
            // Usage words include the name and optional arguments, so this refuses only surplus
            // words, before the game is started. A missing argument shows up later, when the
            // command asks Line::Word for it.
            if (words.size() > Split(command.usage).size()) throw Failure(fmt::format("usage: {}", command.usage));
            if (command.needsGame) driver.Start();
            command.run({driver, {words.begin() + 1, words.end()}, file.parent_path()});
        } catch (const std::exception& error) {
            throw Failure(fmt::format("{}:{}: {}", file.string(), number, error.what()));
        }
    }
}

std::string Help() {
    return Describe("Commands", &Command::usage) + Describe("States", &State::name) +
           Describe("Places, beside NODE and X,Y", &PlaceKind::name);
}

}  // namespace loam::playtest
