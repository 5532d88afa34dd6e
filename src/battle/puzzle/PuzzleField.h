// The merge board: six by six blocks and a column of waiting ones to their left. The player drags one block, which
// swaps with those it passes; on release, triples merge or take effect, the rest slide right, new blocks enter, and so
// on until nothing matches. The board is busy for all of that cascade, and full whenever it is not. What it deals
// depends only on its seed and the moves made, never on the frame rate. Cells are (column, row) from the lower left;
// the board's object may be moved, turned and scaled freely.
#pragma once

#include <array>
#include <deque>
#include <set>
#include <vector>

#include "battle/puzzle/PuzzleBlock.h"
#include "framework/util/GenericPool.h"
#include "framework/util/XORandom.h"

namespace loam {

class Camera;

class PuzzleField : public Component {
public:
    static constexpr int MaxRows = 6, MaxCols = 6, PoolBlocks = 72;
    static constexpr int SkillPointByMerge = 10, SkillPointByBreak = 2;
    // Used until the first victory, so that the lessons know the board.
    static constexpr int TutorialSeed = 100;

    // For each triple that merges, after its middle block has ranked up.
    Event<PuzzleBlock&> onMergeBlock;
    // For each block that takes effect, before its animation.
    Event<PuzzleBlock&> onEffectBlock;
    // After each of the two above, with the block's world position.
    Event<const Vec3&, int> onEarnSkillPoint;

    // Fills the board and calls back at its first rest.
    void StartGame(Action onBlockLayouted = {});
    // Puts down the block that is held, as if the player had let go.
    void CancelGame();
    // These three wait for the board to rest.
    void RefreshGame();
    void RankupWeaponBlocks(BlockType blockType);
    void RandomUnitRankUp(int count);

    bool IsPause() const { return m_IsPause; }
    void SetPause(bool isPause) { m_IsPause = isPause; }
    // While locked, a held block goes only to the three cells of the first lesson.
    bool IsTutorialLock() const { return m_IsTutorialLock; }
    void SetTutorialLock(bool isLock) { m_IsTutorialLock = isLock; }
    bool IsBusy() const { return m_IsBusy; }
    bool IsReadyAction() const { return m_IsInitialzed && !m_IsPause && !m_IsBusy; }
    PuzzleBlock* SelectedBlock() const { return m_SelectedBlock; }

    static bool IsInsideDeck(Vec2i cell) { return cell.x >= 0 && cell.x < MaxCols && cell.y >= 0 && cell.y < MaxRows; }
    // Null for an empty cell, or one outside the deck.
    PuzzleBlock* BlockAt(Vec2i cell) const { return IsInsideDeck(cell) ? m_BlockDeck[cell.y][cell.x].Get() : nullptr; }
    // In the world, with rows counted from the top; zero for an empty cell.
    Vec3 GetBlockPosition(int row, int col) const;
    Vec3 GridPosToLocalPos(Vec2i cell) const { return {m_OriginLeftBottom + m_BlockGaps * Vec2(cell), 0}; }
    // Halves go to the even cell, and points outside to the nearest edge.
    Vec2i LocalPosToNearGridPos(Vec2 local) const;

    LOAM_FIELDS(Component, m_BlockTemplate, m_Cursor, m_BlockGaps, m_OriginLeftBottom)

protected:
    void Started() override;
    void Tick() override;

private:
    struct MergeInfo {
        PuzzleBlock *block1, *block2, *target;
    };
    struct Matches {
        void AddEffect(PuzzleBlock* block);

        std::vector<MergeInfo> merges;
        // Each block once, in the order found.
        std::vector<PuzzleBlock*> effects;
    };

    Handle<PuzzleBlock>& Cell(Vec2i cell) { return m_BlockDeck[cell.y][cell.x]; }
    // Row by row from the lower left.
    std::vector<PuzzleBlock*> DeckBlocks() const;

    void MatchBlocks(Action onRest = {});
    Routine Cascade(Action onRest);
    void WhenAtRest(Action change);
    // Each of these three tells whether it has changed anything.
    bool RunWaitingChange();
    bool ResolveMatches();
    bool ShiftBlocks();

    Matches FindMatches() const;
    void MergeBlock(PuzzleBlock& block, const PuzzleBlock& target);
    void EffectBlock(PuzzleBlock& block);
    void MarkBlockGroups();

    void DealBlocks();
    void SpawnBlocks();
    PuzzleBlock* GetNewBlock();
    bool CanMoveOn(const PuzzleBlock& block) const;
    void MoveBlock(PuzzleBlock& block);

    void PickUp(const Vec3& point);
    void ActionBlockSwap(Vec2i to);
    void PlaceCursor();

    Handle<PuzzleBlock> m_BlockTemplate;
    // Marks the cell of the held block.
    Handle<Object> m_Cursor;
    Vec2 m_BlockGaps{0.8f, 0.8f}, m_OriginLeftBottom{-2, 1};

    GenericPool<PuzzleBlock> m_BlockPool;
    XORandom m_Random;
    std::array<std::array<Handle<PuzzleBlock>, MaxCols>, MaxRows> m_BlockDeck;
    std::array<Handle<PuzzleBlock>, MaxRows> m_SpawnDeck;
    // The types that are drawn for each row and have no block yet.
    std::array<std::deque<BlockType>, MaxRows> m_Dealt;
    // The blocks that are sliding, merging away or playing their effect.
    std::set<const PuzzleBlock*> m_MoveList;
    std::deque<Action> m_WaitingChanges;
    Handle<Camera> m_PuzzleCamera;
    Handle<PuzzleBlock> m_SelectedBlock;
    bool m_IsInitialzed = false, m_IsBusy = false, m_IsPause = false, m_IsTutorialLock = false;
};

}  // namespace loam
