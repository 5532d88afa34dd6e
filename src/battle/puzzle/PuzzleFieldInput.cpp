// Picking up, dragging and putting down a block.
#include "battle/puzzle/PuzzleField.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/core/AppInput.h"
#include "framework/core/AppLayer.h"
#include "framework/util/MathUtil.h"

namespace loam {

namespace {
// Columns 2 to 4 of row 4. They share one row, so a straight drag between two of them passes no
// other cell.
constexpr std::array<Vec2i, 3> TutorialBlockPos{{{2, 4}, {3, 4}, {4, 4}}};
}

// Rounds to the nearest cell, then clamps, so the result is a valid deck index for any point. With
// gaps of 0.8 and the origin at (-2, 1), the point (-5, 3.1) gives (-3.75, 2.625), rounds to (-4,
// 3) and ends at (0, 3).
Vec2i PuzzleField::LocalPosToNearGridPos(Vec2 local) const {
    const Vec2 cell = (local - m_OriginLeftBottom) / m_BlockGaps;
    return glm::clamp(Vec2(std::nearbyint(cell.x), std::nearbyint(cell.y)), Vec2(0), Vec2(MaxCols - 1, MaxRows - 1));
}

void PuzzleField::Tick() {
    AppInput::Check();
    if (!IsReadyAction() || !m_PuzzleCamera) return;
    const InputInFrame input = AppInput::GetInputInFrame();
    const Vec3 point = m_PuzzleCamera->ScreenToWorld({input.posPointer, 0});

    if (!m_SelectedBlock) {
        if (input.actOnPointer.wasPressedThisFrame && !AppInput::IsPointerOverUI()) PickUp(point);
        return;
    }
    // The drag ended during a pause, so where the pointer is now says nothing about it.
    const bool isHeld = input.actOnPointer.isPressed;
    // A new press while a block is held, or a pointer that is up without a release in this frame,
    // means that the real release went by unseen. The block is then put down in the cell it last
    // reached.
    if (isHeld ? input.actOnPointer.wasPressedThisFrame : !input.actOnPointer.wasReleasedThisFrame) return CancelGame();

    const Vec2 local = GetObject().InverseTransformPoint(point);
    // Swapping comes before the release is handled, so the cell under the pointer in the last
    // frame still counts.
    ActionBlockSwap(LocalPosToNearGridPos(local));
    if (!isHeld) return CancelGame();
    Object& held = m_SelectedBlock->GetObject();
    // Between cells the block follows the pointer freely; only swaps change its cell.
    held.SetLocalPosition({local, held.LocalPosition().z});
}

void PuzzleField::PickUp(const Vec3& point) {
    // The cast must come first: LocalPosToNearGridPos pulls outside points to the edge, so without
    // it a press beside the board would pick up an edge block.
    if (!Physics::PointCast2D(point, {AppLayer::Puzzle()})) return;
    m_SelectedBlock = BlockAt(LocalPosToNearGridPos(GetObject().InverseTransformPoint(point)));
    if (m_SelectedBlock) m_SelectedBlock->OnSelect();
    PlaceCursor();
}

// Walks the straight line of cells to the target, so a fast drag skips none. Going from (0, 0) to
// (2, 0) shifts the blocks of columns 1 and 2 one column left. The deck entries are swapped first,
// while GridPos still names the cell that the held block is leaving.
void PuzzleField::ActionBlockSwap(Vec2i to) {
    if (m_IsTutorialLock && std::ranges::count(TutorialBlockPos, to) == 0) return;
    for (const Vec2i& cell : MathUtil::GetBlesenhamPositions(m_SelectedBlock->GridPos(), to)) {
        PuzzleBlock* other = BlockAt(cell);
        if (!other || other == m_SelectedBlock) continue;
        std::swap(Cell(cell), Cell(m_SelectedBlock->GridPos()));
        m_SelectedBlock->SwapTo(*other);
    }
    PlaceCursor();
}

// Clears the selection before PlaceCursor, which then hides the cursor, and before the matching
// starts. Matching runs even if the block never changed cells.
void PuzzleField::CancelGame() {
    if (!m_SelectedBlock) return;
    std::exchange(m_SelectedBlock, nullptr)->OnDeselect();
    PlaceCursor();
    for (PuzzleBlock* block : DeckBlocks()) block->SetExistGroup(true);
    MatchBlocks();
}

void PuzzleField::PlaceCursor() {
    if (!m_Cursor) return;
    m_Cursor->SetActive(m_SelectedBlock);
    if (m_SelectedBlock) m_Cursor->SetLocalPosition(GridPosToLocalPos(m_SelectedBlock->GridPos()));
}

}  // namespace loam
