/*
 * Gives scripts their general commands: input, waits, checks, remembered values and the settings
 * of the next start. Each table entry pairs a usage text with a function that reads its words from
 * a Line and acts through that line's Driver. Waits go through Driver::WaitOut with a function
 * that returns an empty text once it is satisfied, or else the reason why not, which becomes the
 * message of the Failure. So a check and a wait can share one function, as expect and wait-until
 * share StateObstacle.
 */
#include <charconv>

#include <fmt/core.h>

#include "Nodes.h"
#include "Script.h"
#include "engine/render/Screen.h"
#include "engine/resources/Files.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "framework/core/AppText.h"

namespace loam::playtest {
namespace {

// A comma or a colon marks a place that is not a node: "300,400" and "cell:2,3" give false, a bare
// path gives true.
bool IsNode(std::string_view place) {
    return place.find_first_of(",:") == place.npos;
}

// A node is waited for until a player could use it.
Vec2 Reach(const Line& line, size_t index) {
    // Other kinds of place are resolved at once. The wait comes before Place because it steps the
    // game, and the node may move in those frames.
    if (IsNode(line.Word(index))) line.driver.WaitOut([&] { return TapObstacle(line.Word(index)); }, Patience);
    return line.Place(index);
}

// Serves both directions: the wait ends when being shown equals isShown. The node is looked up
// afresh on each try, since frames run in between.
void WaitForShown(const Line& line, bool isShown) {
    const std::string& path = line.Word(0);
    const std::string complaint = path + (isShown ? " is not shown" : " is still shown");
    line.driver.WaitOut([&] { return (FindShown(path) != nullptr) == isShown ? "" : complaint; },
                        line.Number(1, Patience));
}

// The whole text must be a number: "12" gives 12, while "12px" stops short of the end and gives
// nothing, as does an empty text.
std::optional<double> AsNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc() && end == text.end() ? std::optional(number) : std::nullopt;
}

// The values that `remember` has kept, which "$name" stands for.
NameMap<std::string>& Memory() {
    // Being static here and not a member of the driver, the values outlive a restart of the game,
    // so a script can compare a state across it.
    static NameMap<std::string> values;
    return values;
}

// "$name", or "$name+N" for a number remembered and N added to it.
std::string Recall(const std::string& word) {
    if (!word.starts_with('$')) return word;
    const size_t plus = word.find('+');
    // For "$gold+5" the plus is at index 5, so the name is the 4 characters after the dollar sign.
    // With 12 remembered, the result is 17.
    const std::string name = word.substr(1, plus == std::string::npos ? std::string::npos : plus - 1);
    const auto found = Memory().find(name);
    if (found == Memory().end()) throw Failure("nothing is remembered as $" + name);
    if (plus == std::string::npos) return found->second;
    return fmt::format("{}", std::stod(found->second) + std::stod(word.substr(plus + 1)));
}

// Why "STATE OP VALUE" does not hold. Two numbers compare as numbers, anything else as texts.
std::string StateObstacle(const Line& line) {
    // Both sides are read anew on each try, so a wait follows the state as frames pass.
    const std::string actual = ReadState(line.driver, line.Word(0)), wanted = Recall(line.Word(2));
    const auto left = AsNumber(actual), right = AsNumber(wanted);
    // As numbers 9 is less than 10; as texts "9" would be the greater. If either side does not
    // parse, both compare as texts.
    const std::partial_ordering order = left && right ? *left <=> *right : actual <=> wanted;
    const NameMap<bool> verdicts = {{"==", order == 0}, {"!=", order != 0}, {"<", order < 0},
                                    {"<=", order <= 0}, {">", order > 0},   {">=", order >= 0}};
    // An unknown operator throws here instead of being returned as an obstacle, so no wait is
    // spent on it.
    if (!verdicts.contains(line.Word(1))) throw Failure("there is no comparison " + line.Word(1));
    if (verdicts.at(line.Word(1))) return "";
    return fmt::format("{} is \"{}\", not {} \"{}\"", line.Word(0), actual, line.Word(1), wanted);
}

void ExpectText(const Line& line) {
    const std::string& word = line.Word(1);
    const std::string wanted =
        word.starts_with('@') ? ReplaceAll(AppText::GetStr(word.substr(1)), "\u00a0", " ") : word;
    // Every text contains the empty one, so without this test the check would pass on whatever the
    // node shows.
    if (wanted.empty()) throw Failure("there is no text " + word);
    line.driver.WaitOut(
        [&]() -> std::string {
            const Object* node = FindShown(line.Word(0));
            if (!node) return line.Word(0) + " is not shown";
            const std::string text = ShownText(*node);
            // Containing the wanted text is enough; what stands around it does not matter.
            return text.find(wanted) != text.npos ? "" : fmt::format("it shows \"{}\", not \"{}\"", text, wanted);
        },
        Patience);
}

// Looks at the present state without waiting and throws at the first label that fails. Nodes with
// no label, or with a disabled one, are passed over.
void ExpectFit(const Line&) {
    for (const Object* scene : Scenes::All()) {
        for (const Object* node : scene->Tree()) {
            const auto* label = node->Get<Label>();
            if (!label || !label->IsEnabled()) continue;
            if (label->IsOverflowing()) throw Failure(fmt::format("\"{}\" overflows {}", label->Text(), node->Path()));
            if (!label->MissingCharacters().empty()) throw Failure(fmt::format("\"{}\" lacks a glyph", label->Text()));
        }
    }
}

void ScrollToNode(const Line& line) {
    // The result is dropped. The call comes first because the next line dereferences what
    // FindShown returns without a test of its own.
    line.Place(0);
    ScrollTo(line.driver, *FindShown(line.Word(0)));
}

// Taps one node for as long as another is shown.
void TapWhile(const Line& line) {
    // The obstacle function does the work itself: each round taps if it can, lets 0.15 seconds run
    // and reports the node as still shown, so that WaitOut calls it again. A node that cannot be
    // tapped is no failure by itself; that round just waits.
    line.driver.WaitOut(
        [&]() -> std::string {
            if (!FindShown(line.Word(1))) return "";
            if (TapObstacle(line.Word(0)).empty()) line.driver.Tap(line.Place(0));
            line.driver.Wait(0.15f);
            return line.Word(1) + " is still shown";
        },
        line.Number(2, 6 * Patience));
}

void MoveClock(const Line& line) {
    const std::string& word = line.Word(0);
    const NameMap<double> units = {{"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};
    // For "+90s" the unit starts at index 3, which leaves "+90" and "s". The plus is removed
    // because from_chars accepts no leading one, and 90 times 1 moves the clock by 90 seconds;
    // "-2h" gives -7200.
    const size_t split = word.find_first_not_of("+-.0123456789");
    const auto amount = AsNumber(ReplaceAll(word.substr(0, split), "+", ""));
    // The test of split must come before substr(split), which throws std::out_of_range when given
    // npos.
    if (!amount || split == word.npos || !units.contains(word.substr(split))) throw Failure("not a time span: " + word);
    line.driver.MoveWallClock(*amount * units.at(word.substr(split)));
}

void PressKey(const Line& line) {
    const auto key = ParseEnum<Key>(line.Word(0));
    // Key::Count is refused along with unknown names, since it is no key that can be pressed.
    if (!key || key == Key::Count) throw Failure("there is no key " + line.Word(0));
    line.driver.PressKey(*key);
}

void Overlay(const Line& line) {
    auto content = Files::Read(line.File(1));
    if (!content) throw Failure("cannot read " + line.File(1).string());
    // The content is read now but handed over by the next Driver::Start, so later changes to the
    // file have no effect on it. A second overlay of the same resource replaces the first.
    line.driver.surroundings.overlays[line.Word(0)] = std::move(*content);
}

void PrintTree(const Line& line) {
    for (const Object* scene : Scenes::All()) {
        for (const Object* node : scene->Tree()) {
            // A filter keeps the nodes whose path contains it anywhere.
            if (!node->GetInParents<Canvas>() || (line.Has(0) && node->Path().find(line.Word(0)) == std::string::npos))
                continue;
            const Vec2 at = ScreenCenter(*node);
            // Screen points count up from the lower edge, so y is turned to count down from the
            // top: at a height of 1280, 1000 is printed as 280.
            fmt::print("{} at {:.0f},{:.0f}\n", node->Path(), at.x, static_cast<float>(Screen::Size().y) - at.y);
        }
    }
}

// The entries that end in false do not use a running engine themselves: they change the
// surroundings or the wall clock, stop the game, or hand over to another script.
const Command commands[] = {
    {"tap PLACE", "a node is waited for until it can be tapped",
     [](const Line& line) { line.driver.Tap(Reach(line, 0)); }},
    {"poke PLACE", "taps at once, whatever is there", [](const Line& line) { line.driver.Tap(line.Place(0)); }},
    {"tap-while NODE SHOWN [SECONDS]", "taps NODE again and again until SHOWN is gone", TapWhile},
    {"drag PLACE PLACE [SECONDS]", "presses, moves and releases",
     [](const Line& line) {
         // A statement of its own, because the wait inside Reach steps the game and the order in
         // which arguments are evaluated is not fixed. The second place is thus resolved after the
         // wait; it is not waited for itself.
         const Vec2 from = Reach(line, 0);
         line.driver.Drag(from, line.Place(1), line.Number(2, 0.4f));
     }},
    {"press PLACE [POINTER]", "fingers are 0 and up, the left mouse button -1, the right one -2",
     [](const Line& line) { line.driver.Press(Reach(line, 0), static_cast<int>(line.Number(1, MouseLeft))); }},
    {"move PLACE [SECONDS] [POINTER]", "moves a pointer",
     [](const Line& line) {
         // The move starts from where the driver last had this pointer.
         line.driver.MoveTo(line.Place(0), line.Number(1, 0.3f), static_cast<int>(line.Number(2, MouseLeft)));
     }},
    {"release [POINTER]", "ends a press",
     [](const Line& line) { line.driver.Release(static_cast<int>(line.Number(0, MouseLeft))); }},
    {"wheel PLACE STEPS", "positive is up", [](const Line& line) { line.driver.Wheel(line.Place(0), line.Number(1)); }},
    {"scroll-to NODE", "turns the wheel until it can be tapped", ScrollToNode},
    {"key NAME", "presses and releases a key", PressKey},

    {"wait SECONDS", "lets the game run", [](const Line& line) { line.driver.Wait(line.Number(0)); }},
    {"stall SECONDS", "runs one frame of that length", [](const Line& line) { line.driver.Step(line.Number(0)); }},
    {"wait-for NODE [SECONDS]", "until it is shown", [](const Line& line) { WaitForShown(line, true); }},
    {"wait-gone NODE [SECONDS]", "until it is not; a popup has answered by then",
     [](const Line& line) { WaitForShown(line, false); }},
    {"wait-ready NODE [SECONDS]", "until it can be tapped",
     [](const Line& line) {
         line.driver.WaitOut([&] { return TapObstacle(line.Word(0)); }, line.Number(1, Patience));
     }},
    {"wait-until STATE OP VALUE [SECONDS]", "until the comparison holds",
     [](const Line& line) { line.driver.WaitOut([&] { return StateObstacle(line); }, line.Number(3, Patience)); }},

    {"expect STATE OP VALUE", "OP is ==, !=, <, <=, > or >=; VALUE may be $NAME or $NAME+N",
     [](const Line& line) { line.driver.WaitOut([&] { return StateObstacle(line); }, 0); }},
    {"expect-text NODE TEXT", "its labels come to hold the text, or that of @key", ExpectText},
    {"expect-fit", "no shown text overflows or lacks a glyph", ExpectFit},
    {"remember NAME STATE", "keeps a state's value as $NAME",
     [](const Line& line) { Memory()[line.Word(0)] = ReadState(line.driver, line.Word(1)); }},
    {"print STATE", "writes its value",
     [](const Line& line) { fmt::print("{} is {}\n", line.Word(0), ReadState(line.driver, line.Word(0))); }},
    {"tree [FILTER]", "lists the shown nodes of the interface", PrintTree},
    {"shot NAME", "writes NAME.png", [](const Line& line) { line.driver.Screenshot(line.Word(0)); }},
    {"film FRAMES", "takes a picture at every so many frames, until \"film 0\"",
     [](const Line& line) { line.driver.Film(static_cast<int>(line.Number(0))); }},
    {"watch NODE", "notes after every frame where it is shown, which still:NODE then tells",
     [](const Line& line) { line.driver.Watch(line.Word(0)); }},

    {"suspend", "sends the game to the background", [](const Line& line) { line.driver.Suspend(); }},
    {"resume", "brings it back", [](const Line& line) { line.driver.Resume(); }},
    {"resize WIDTH HEIGHT", "gives the window another size now",
     [](const Line& line) { line.driver.Resize(Vec2(line.Number(0), line.Number(1))); }},
    {"clock SPAN", "moves the wall clock, by +90s, -2h or +1d", MoveClock, false},
    {"restart", "kills the game; the next command starts it again", [](const Line& line) { line.driver.Stop(); },
     false},
    {"locale TAG", "the device's language from the next start",
     [](const Line& line) { line.driver.surroundings.locale = line.Word(0); }, false},
    {"screen WIDTH HEIGHT", "the screen's size from the next start",
     [](const Line& line) { line.driver.surroundings.screenSize = Vec2(line.Number(0), line.Number(1)); }, false},
    {"first-scene NAME", "the scene of the next start",
     [](const Line& line) { line.driver.surroundings.firstScene = line.Word(0); }, false},
    {"overlay RESOURCE FILE", "stands in for a resource from the next start", Overlay, false},
    {"refuse-links", "from now on the system's opener answers that it cannot open a link",
     [](const Line& line) { line.driver.surroundings.isOpenerRefusing = true; }, false},
    {"no-browser", "from now on the system has no browser to show a page",
     [](const Line& line) { line.driver.surroundings.isBrowserMissing = true; }, false},
    {"include FILE", "runs another script", [](const Line& line) { RunScript(line.driver, line.File(0)); }, false},
};

// The constant exists for its initializer, which adds the table during static initialization.
const bool registered = Register(commands);

}  // namespace
}  // namespace loam::playtest
