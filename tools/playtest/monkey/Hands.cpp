/*
 * Chooses points to touch and turns them into pointer input. An aim tries a board cell first, then
 * a ready control, then one in whatever state, and last a bare point. Down, Move and Up only feed
 * input, while Tap, Trace and Idle also step the driver so that the game sees it. m_Pressed holds
 * the latest point of each pointer that is down, which is where its release goes.
 */
#include "Hands.h"

#include <fmt/core.h>

#include "Controls.h"
#include "battle/puzzle/PuzzleField.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "harness/BoardBot.h"

namespace loam::playtest {
namespace {

using Kind = PointerInput::Kind;

constexpr size_t NotesKept = 40;
constexpr int TriesPerName = 4;
constexpr float IdleFrame = 0.1f;
// Only one in so many aims at these is kept. Sharing packs a picture, which takes as long as a few hundred steps, and
// the others would let no battle come to its end.
constexpr std::pair<std::string_view, int> RareControls[] = {{"btnShare", 400}, {"btnPause", 3}, {"btnExit", 10}};

}  // namespace

Vec2 Hands::PointIn(const Object& control) {
    const Rect rect = control.WorldRect();
    // At most 0.4 of the size from the centre, so the point stays in the middle 80 percent of the
    // control.
    const Vec2 offset{dice.Between(-0.4f, 0.4f), dice.Between(-0.4f, 0.4f)};
    return control.GetInParents<Canvas>()->WorldToScreen(Vec3(rect.Center() + offset * rect.size, 0));
}

Target Hands::AimAt(const Object& control) {
    return {PointIn(control), ControlName(control)};
}

// Names are drawn first, so that a list of two hundred guards is no likelier than the button beside it.
std::optional<Target> Hands::AimAtReady() {
    NameMap<std::vector<const Object*>> byName;
    for (const Object* control : Controls(false)) byName[ControlName(*control)].push_back(control);

    const auto uses = [this](auto entry) { return m_Aims.contains(entry->first) ? m_Aims.at(entry->first) : 0; };
    const auto draw = [&] { return std::next(byName.begin(), dice.Below(byName.size())); };
    while (!byName.empty()) {
        // The least used of three draws wins, so uses of 5, 0 and 2 give the second. Neglected
        // names catch up, yet the choice stays random.
        const auto chosen = std::ranges::min({draw(), draw(), draw()}, {}, uses);
        auto& [name, controls] = *chosen;
        std::erase_if(controls, [&](const Object* control) {
            return !Rect{Vec2(0), Screen::Size()}.Contains(PointIn(*control));
        });
        // A list emptied above skips this loop, which also keeps Pick from dividing by zero.
        for (int i = 0; i < TriesPerName && i < std::ssize(controls); ++i) {
            const Object& control = *dice.Pick(controls);
            if (const Vec2 point = PointIn(control); IsOnTop(control, point)) {
                ++m_Aims[name];
                return Target{point, name};
            }
        }
        // Nothing under this name could be reached. Each round drops a name or returns, so the
        // loop ends.
        byName.erase(chosen);
    }
    return std::nullopt;
}

Target Hands::AimAtCell() {
    const Vec2i cell{dice.Below(PuzzleField::MaxCols), dice.Below(PuzzleField::MaxRows)};
    // Needs an open board; AimAtAnything checks for one just before.
    return {BoardBot::CellOnScreen(*OpenBoard(), cell), fmt::format("cell:{},{}", cell.x, cell.y)};
}

Target Hands::Aim() {
    for (;;) {
        const Target target = AimAtAnything();
        const auto isShunned = [&](const auto& rare) {
            return target.name.ends_with(rare.first) && dice.Below(rare.second) > 0;
        };
        if (std::ranges::none_of(RareControls, isShunned)) return target;
    }
}

Target Hands::AimAtAnything() {
    if (OpenBoard() && dice.Chance(85)) return AimAtCell();
    if (dice.Chance(85))
        if (auto target = AimAtReady()) return *target;
    // The larger of two draws favours what is painted last and so lies on top: of ten controls,
    // the last comes up 19 times in 100 instead of 10.
    if (const auto controls = Controls(true); !controls.empty() && dice.Chance(70))
        return AimAt(*controls[std::max(dice.Below(controls.size()), dice.Below(controls.size()))]);

    const Vec2 point = Vec2{dice.Between(-0.05f, 1.05f), dice.Between(-0.05f, 1.05f)} * Vec2(Screen::Size());
    // The name counts y from the opposite edge: at a height of 1280, a y of 280 is written as
    // 1000.
    return {point, fmt::format("{:.0f},{:.0f}", point.x, static_cast<float>(Screen::Size().y) - point.y)};
}

void Hands::Down(int pointer, Vec2 point) {
    // Lifts a press that is still down, so that a pointer never gets two presses in a row.
    Up(pointer);
    m_Pressed[pointer] = point;
    Input::Feed(PointerInput{Kind::Down, pointer, point});
}

void Hands::Move(int pointer, Vec2 point) {
    // A pointer that is not down may move too, but must not be entered as pressed.
    if (m_Pressed.contains(pointer)) m_Pressed[pointer] = point;
    Input::Feed(PointerInput{Kind::Move, pointer, point});
}

void Hands::Up(int pointer) {
    // Taking the entry out makes a second Up do nothing, so callers may lift without asking.
    if (const auto press = m_Pressed.extract(pointer)) Input::Feed(PointerInput{Kind::Up, pointer, press.mapped()});
}

void Hands::EndPresses(Kind kind) {
    for (const auto& [pointer, point] : std::exchange(m_Pressed, {})) Input::Feed(PointerInput{kind, pointer, point});
}

void Hands::Tap(int pointer, Vec2 point) {
    Trace(pointer, {&point, 1});
    Up(pointer);
    driver.Step();
}

void Hands::Trace(int pointer, std::span<const Vec2> points) {
    // There must be at least one point. Each gets a frame of its own, so the game sees a path.
    Down(pointer, points.front());
    driver.Step();
    for (const Vec2& point : points.subspan(1)) {
        Move(pointer, point);
        driver.Step();
    }
}

void Hands::Idle(float seconds) {
    while (seconds > 0) {
        driver.Step(std::min(seconds, IdleFrame));
        seconds -= IdleFrame;
    }
}

void Hands::Note(std::string_view deed) {
    m_Notes.push_back(fmt::format("{:9.2f}s  {}", driver.GameSeconds(), deed));
    if (m_Notes.size() > NotesKept) m_Notes.pop_front();
}

}  // namespace loam::playtest
