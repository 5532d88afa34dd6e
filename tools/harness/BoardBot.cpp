/*
 * Picks drags for the puzzle board by trying them out on a copy. FindMove lifts the field's block
 * pointers into a Deck, plays each straight path between two cells as a chain of swaps, and keeps
 * the path that a rating function scores highest. The Plan functions differ in that rating and in
 * the cell where the search starts, and OnScreen turns the cells found into screen points. The
 * field is only read, and nothing is kept between calls.
 */
#include "harness/BoardBot.h"

#include <algorithm>

#include "battle/puzzle/PuzzleBlock.h"
#include "battle/puzzle/PuzzleField.h"
#include "framework/core/CameraManager.h"
#include "framework/util/MathUtil.h"

namespace loam::BoardBot {
namespace {

constexpr int Columns = PuzzleField::MaxCols, Cells = Columns * PuzzleField::MaxRows;
// More than all the pairs of a board are worth.
constexpr int LeastTriple = 100;

using Deck = std::array<const PuzzleBlock*, Cells>;
using Path = std::vector<Vec2i>;

Vec2i CellOf(int index) {
    return {index % Columns, index / Columns};
}

int IndexOf(Vec2i cell) {
    return cell.y * Columns + cell.x;
}

// Guards come first, the higher the better; then what does something; then what only makes room.
int WorthOfTriple(const PuzzleBlock& block) {
    // A rank 0 unit is worth 200 and a rank 2 unit 300, so the 220 below falls between ranks 0 and
    // 1.
    if (block.IsUnitType()) return 200 + 50 * block.Rank();
    return block.Type() == BlockType::Gimmick && !block.IsMatchEffect() ? 220 : LeastTriple;
}

// Pairs count a little, so that a drag without any triple still prepares one.
int Worth(const Deck& deck) {
    const auto at = [&](Vec2i cell) { return PuzzleField::IsInsideDeck(cell) ? deck[IndexOf(cell)] : nullptr; };
    int worth = 0;
    // Each cell looks only ahead along an axis, so no pair counts twice. In a run of three the
    // first cell adds 1 and the middle one the triple's worth; a run of four has two middles and
    // adds that worth twice.
    for (int i = 0; i < Cells; ++i)
        for (const Vec2i& axis : {Vec2i(1, 0), Vec2i(0, 1)})
            if (deck[i]->IsSame(at(CellOf(i) + axis)))
                worth += deck[i]->IsSame(at(CellOf(i) - axis)) ? WorthOfTriple(*deck[i]) : 1;
    return worth;
}

// The highest row that holds a triple, or -1.
int TopTripleRow(const Deck& deck) {
    const auto at = [&](Vec2i cell) { return PuzzleField::IsInsideDeck(cell) ? deck[IndexOf(cell)] : nullptr; };
    int top = -1;
    // i is the middle of the triple. An upright one reaches a row higher: with its middle in row 3
    // it gives 4, where a level one gives 3.
    for (int i = 0; i < Cells; ++i)
        for (const Vec2i& axis : {Vec2i(1, 0), Vec2i(0, 1)})
            if (deck[i]->IsSame(at(CellOf(i) + axis)) && deck[i]->IsSame(at(CellOf(i) - axis)))
                top = std::max(top, CellOf(i).y + axis.y);
    return top;
}

// `rate` gets the board after a drag and the drag's number of cells.
Path FindMove(const PuzzleField& field, int firstCell, int (*rate)(const Deck& after, int length)) {
    // The first lesson's mask allows only this one.
    if (field.IsTutorialLock()) return {{3, 4}, {2, 4}};

    Deck deck;
    // The board must be full, as the ratings call through these pointers without a check.
    for (int i = 0; i < Cells; ++i) deck[i] = field.BlockAt(CellOf(i));
    Path best;
    // Ratings start at 0, so even a board without a pair yields a drag.
    int bestWorth = -1;
    for (int i = 0; i < Cells; ++i) {
        const int from = (firstCell + i) % Cells;
        for (int to = 0; to < Cells; ++to) {
            if (from == to) continue;
            const Path path = MathUtil::GetBlesenhamPositions(CellOf(from), CellOf(to));
            Deck after = deck;
            // The dragged block trades places with each one it enters: A B C along the path
            // becomes B C A.
            for (size_t n = 1; n < path.size(); ++n) std::swap(after[IndexOf(path[n - 1])], after[IndexOf(path[n])]);
            // Only a strictly better drag replaces the best, so among equals the first from
            // firstCell on stays.
            if (const int worth = rate(after, static_cast<int>(path.size())); worth > bestWorth) {
                best = path;
                bestWorth = worth;
            }
        }
    }
    return best;
}

std::vector<Vec2> OnScreen(const PuzzleField& field, const Path& path) {
    std::vector<Vec2> points;
    for (const Vec2i& cell : path) points.push_back(CellOnScreen(field, cell));
    return points;
}

}  // namespace

Vec2 CellOnScreen(const PuzzleField& field, Vec2i cell) {
    const Vec3 world = field.GetObject().TransformPoint(field.GridPosToLocalPos(cell));
    return CameraManager::Instance().PuzzleCamera()->WorldToScreen(world);
}

std::vector<Vec2> PlanDrag(const PuzzleField& field) {
    return OnScreen(field, FindMove(field, 0, [](const Deck& after, int) { return Worth(after); }));
}

std::vector<Vec2> PlanSimpleDrag(const PuzzleField& field, int glance) {
    const auto rate = [](const Deck& after, int length) {
        const int worth = Worth(after);
        // Any triple beats all pairs, and then the shorter drag wins: 197 for three cells, 195 for
        // five.
        return worth < LeastTriple ? worth : 2 * LeastTriple - length;
    };
    return OnScreen(field, FindMove(field, glance % Cells, rate));
}

std::vector<Vec2> PlanFirstSightDrag(const PuzzleField& field) {
    const auto rate = [](const Deck& after, int length) {
        const int top = TopTripleRow(after);
        // A row outweighs any length: a triple reaching row 4 by three cells gives 597, one
        // reaching row 3 by two gives 498.
        return top < 0 ? Worth(after) : LeastTriple * (2 + top) - length;
    };
    // Read as text is, from the top left.
    return OnScreen(field, FindMove(field, Cells - Columns, rate));
}

int CountGuards(const PuzzleField& field) {
    int guards = 0;
    for (int y = 0; y < PuzzleField::MaxRows; ++y)
        for (int x = 0; x < PuzzleField::MaxCols; ++x) {
            const PuzzleBlock* block = field.BlockAt({x, y});
            guards += block && block->IsUnitType() && block->Rank() > 0;
        }
    return guards;
}

}  // namespace loam::BoardBot
