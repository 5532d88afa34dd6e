// The text of a recording: a header, then one line for each input, odd frame length and checkpoint, by frame.
//
//   seed 1
//   every 30
//   setup prepare-mid-game
//   41 pointer down -1 360 640.5      fed before frame 41
//   41 frame 0.25                     frame 41 is a quarter of a second long
//   60 check 93e0c... 1f4a... -         board, lives and drops after frame 60; "-" without a battle
//   5230 end
#include <charconv>
#include <sstream>

#include <fmt/format.h>

#include "Replay.h"
#include "engine/core/EnumNames.h"

namespace loam::playtest {
namespace {

// The order has to follow the values of PointerInput::Kind: EventText picks a word by the kind's
// number, and ParseEvent casts a word's place in the table back to a kind, so "up" stands for 2.
constexpr std::string_view PointerKinds[] = {"down", "move", "up", "cancel"};

// The whole word must be a number. from_chars stops at the first character that it cannot use, so
// "12x" leaves end short of the word's end and is refused, as are an empty word, a value too large
// for T and a minus sign when T is unsigned.
template <class T>
T Parsed(const std::string& word) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) throw Failure("not a number: " + word);
    return value;
}

// Hands out the words of one line from left to right. Running out of them is a Failure, to which
// Parse adds the line's number.
struct Words {
    std::string Next() {
        std::string word;
        if (!(stream >> word)) throw Failure("the line ends too soon");
        return word;
    }
    template <class T>
    T Number() {
        return Parsed<T>(Next());
    }
    // Takes x before y, the order in which EventText writes them.
    Vec2 Point() {
        const float x = Number<float>();
        return {x, Number<float>()};
    }

    std::istringstream stream;
};

// The reverse of ParseEvent, so a change to the words or their order has to be made in both. With
// "{}" fmt writes the shortest text that reads back as the same float, so a replay gets exactly
// the recorded position.
std::string EventText(const InputEvent& event) {
    if (const auto* pointer = std::get_if<PointerInput>(&event))
        return fmt::format("pointer {} {} {} {}", PointerKinds[static_cast<int>(pointer->kind)], pointer->pointer,
                           pointer->position.x, pointer->position.y);
    if (const auto* wheel = std::get_if<WheelInput>(&event))
        return fmt::format("wheel {} {}", wheel->steps.x, wheel->steps.y);
    if (const auto* key = std::get_if<KeyInput>(&event))
        return fmt::format("key {} {}", EnumName(key->key), key->isDown ? "down" : "up");
    const auto& stick = std::get<StickInput>(event);
    return fmt::format("stick {} {}", stick.value.x, stick.value.y);
}

// Reads what follows the kind on a line; the frame and the kind are already taken. Words left over
// are not noticed here but by Parse.
InputEvent ParseEvent(const std::string& kind, Words& words) {
    if (kind == "pointer") {
        const std::string name = words.Next();
        const auto found = std::ranges::find(PointerKinds, name);
        if (found == std::end(PointerKinds)) throw Failure("there is no pointer event " + name);
        const auto pointerKind = static_cast<PointerInput::Kind>(found - std::begin(PointerKinds));
        const int pointer = words.Number<int>();
        return PointerInput{pointerKind, pointer, words.Point()};
    }
    if (kind == "wheel") return WheelInput{words.Point()};
    if (kind == "stick") return StickInput{words.Point()};
    if (kind == "key") {
        const std::string name = words.Next();
        const auto key = ParseEnum<Key>(name);
        if (!key) throw Failure("there is no key " + name);
        return KeyInput{*key, words.Next() == "down"};
    }
    throw Failure("there is no input " + kind);
}

}  // namespace

// Header lines are known by their first word, and a line that starts with anything else must start
// with a frame number. Blank lines and those with "#" are skipped but still counted, so that the
// number in a message is that of the line in the text.
Recording Recording::Parse(const std::string& text) {
    Recording recording;
    std::istringstream lines(text);
    int number = 0;
    bool hasEnded = false;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.empty() || line.starts_with('#')) continue;
        try {
            Words words{std::istringstream(line)};
            const std::string first = words.Next();
            // Stands before any reading of the line, so only blank lines and comments may follow
            // "end".
            if (hasEnded) throw Failure("the recording goes on after its end");
            if (first == "seed") {
                recording.seed = words.Number<std::uint32_t>();
            } else if (first == "every") {
                recording.every = words.Number<int>();
            } else if (first == "setup") {
                // A setup line is a script line with blanks of its own, so the rest is taken
                // whole, less the blanks in front. Nothing is then left for the check for extra
                // words below.
                std::getline(words.stream >> std::ws, recording.setup.emplace_back());
            } else {
                const auto frame = Parsed<std::int64_t>(first);
                // Equal frames pass, since a frame may have several events, a length and a
                // checkpoint: 41, 41, 60 is fine, 60, 41 is not. As lastFrame begins at 0, a
                // negative frame is refused too.
                if (frame < recording.lastFrame) throw Failure("the frames go back");
                recording.lastFrame = frame;
                const std::string kind = words.Next();
                if (kind == "end") {
                    hasEnded = true;
                } else if (kind == "check") {
                    auto& hashes = recording.checks[frame];
                    // The hashes stand in the order board, lives, drops, which Replay relies on
                    // when it compares them by index.
                    for (int part = 0; part < 3; ++part) hashes.push_back(words.Next());
                } else if (kind == "frame") {
                    recording.frames[frame].seconds = words.Number<float>();
                } else {
                    // Events of one frame keep the order of their lines, which is the order in
                    // which Replay feeds them.
                    recording.frames[frame].events.push_back(ParseEvent(kind, words));
                }
            }
            if (std::string rest; words.stream >> rest) throw Failure("too much on the line: " + rest);
        } catch (const Failure& failure) {
            throw Failure(fmt::format("line {}: {}", number, failure.what()));
        }
    }
    // A text that was cut short is refused here, even when each of its lines reads well.
    if (!hasEnded) throw Failure("the recording has no end");
    return recording;
}

// Walks the frames from 1 to lastFrame, so the lines come out in the rising order that Parse
// demands. An event that was fed after the last frame is filed under lastFrame + 1 and is left
// out, as no frame took it.
std::string Recording::Write() const {
    std::string text =
        "# Made by \"playtest record\" from the script of the same name, and checked by \"playtest replay\".\n";
    text += fmt::format("seed {}\nevery {}\n", seed, every);
    for (const std::string& line : setup) text += fmt::format("setup {}\n", line);
    for (std::int64_t frame = 1; frame <= lastFrame; ++frame) {
        if (const auto found = frames.find(frame); found != frames.end()) {
            if (found->second.seconds) text += fmt::format("{} frame {}\n", frame, *found->second.seconds);
            for (const InputEvent& event : found->second.events)
                text += fmt::format("{} {}\n", frame, EventText(event));
        }
        if (const auto found = checks.find(frame); found != checks.end())
            text += fmt::format("{} check {}\n", frame, fmt::join(found->second, " "));
    }
    // The last frame is written even if nothing happened in it, so that a replay also plays the
    // quiet frames at the end: with a last checkpoint at 5220 and "5230 end", ten more frames
    // follow.
    return text + fmt::format("{} end\n", lastFrame);
}

}  // namespace loam::playtest
