// What scripts can see of the merge board and do on it.
#include <algorithm>

#include <fmt/core.h>

#include "Nodes.h"
#include "Script.h"
#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleField.h"
#include "engine/scene/Fields.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "harness/BoardBot.h"

namespace loam::playtest {
namespace {

constexpr float SecondsPerCell = 0.08f;

PuzzleField* FindBoard() {
    return GameMaster::Current() ? GameMaster::Current()->GetPuzzleField() : nullptr;
}

PuzzleField& Board() {
    if (!FindBoard()) throw Failure("there is no board");
    return *FindBoard();
}

// Popups and lessons stop the clock without pausing the board.
bool IsBoardReady() {
    return FindBoard() && FindBoard()->IsReadyAction() && Time::Scale() > 0;
}

void Drag(const Line& line, std::vector<Vec2> (*plan)(const PuzzleField&)) {
    Driver& driver = line.driver;
    driver.WaitOut([] { return IsBoardReady() ? "" : "the board takes no move"; }, line.Number(0, Patience));
    const std::vector<Vec2> points = plan(Board());
    driver.Press(points.front());
    if (!Board().SelectedBlock()) throw Failure("the press did not reach the board");
    for (const Vec2& point : points) driver.MoveTo(point, SecondsPerCell);
    driver.Release();
}

void MakeMove(const Line& line) {
    Drag(line, BoardBot::PlanDrag);
}

// As a newcomer who reads the board from the top: the first triple found there, whatever it brings.
void MakeFirstSightMove(const Line& line) {
    Drag(line, BoardBot::PlanFirstSightDrag);
}

Vec2 FindCell(std::string_view where) {
    Vec2i cell;
    ParseValue(ReplaceAll(std::string(where), ",", " "), cell);
    if (!PuzzleField::IsInsideDeck(cell)) throw Failure("there is no cell " + std::string(where));
    return BoardBot::CellOnScreen(Board(), cell);
}

// How many of the board's rows, counted up from its lowest edge, the node and all that it shows lie over.
std::string RowsUnder(const Driver&, std::string_view path) {
    const Object* node = FindShown(path);
    if (!node) throw Failure(std::string(path) + " is not shown");
    Rect rect = ScreenRect(*node);
    for (const Object* each : node->Tree()) {
        if (!(each->Get<Image>() || each->Get<Label>()) || !IsShown(*each)) continue;
        const Rect other = ScreenRect(*each);
        const Vec2 low = glm::min(rect.min, other.min);
        rect = {low, glm::max(rect.Max(), other.Max()) - low};
    }
    const float lowest = FindCell("0,0").y, pitch = FindCell("0,1").y - lowest;
    const float top = pitch > 0 ? rect.Max().y : rect.min.y;
    const float rows = (top - (lowest - pitch / 2)) / pitch;
    return fmt::format("{:.2f}", std::clamp(rows, 0.f, static_cast<float>(PuzzleField::MaxRows)));
}

const Command commands[] = {
    {"bot-move [SECONDS]", "waits for the board, then makes the best straight drag", MakeMove},
    {"first-sight-move [SECONDS]", "the same with the shortest drag to a triple in the highest row that has one",
     MakeFirstSightMove},
};
const State states[] = {
    {"board-ready", "whether the board takes a move",
     [](const Driver&, std::string_view) { return std::string(IsBoardReady() ? "true" : "false"); }},
    {"rows-under:NODE", "how many of the board's rows, from the lowest, it and what it shows lie over", RowsUnder},
};
const PlaceKind places[] = {
    {"cell:X,Y", "a cell of the board, from 0,0 at its lower left", FindCell},
};

const bool registered = Register(commands) && Register(states) && Register(places);

}  // namespace
}  // namespace loam::playtest
