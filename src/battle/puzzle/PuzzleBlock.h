// One pooled block of the board: a type, a rank, a cell and the unit that shows them. The board decides when it moves,
// merges or takes effect; the block carries that out on unscaled time. Its cell changes at once and its picture
// follows. Starting an animation finishes a running one of the same kind first, with its callback.
#pragma once

#include <vector>

#include "battle/effects/ParticleEffect.h"
#include "battle/puzzle/BlockType.h"
#include "engine/render/Sorting.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace loam {

class UnitAction;

class PuzzleBlock : public Component {
public:
    using BlockType = loam::BlockType;

    static constexpr float TimeMerge = 0.2f, TimeSwap = 0.2f;
    static constexpr float TimeDropStart = 0.2f, TimeDropContinue = 0.05f, TimeDropFade = 0.2f;

    // The centre of cell (0, 0) and the distance between cells, in the board's frame.
    void OnPoolInit(Vec2 origin, Vec2 shift);

    BlockType Type() const { return m_Type; }
    int Rank() const { return m_Rank; }
    bool IsUnitType() const { return IsUnitBlockType(m_Type); }
    // Column -1 is where it waits to enter.
    Vec2i GridPos() const { return m_GridPos; }
    UnitAction* Unit() const;
    bool IsSame(const PuzzleBlock* block) const { return block && block->m_Type == m_Type && block->m_Rank == m_Rank; }
    // Whether three of these take effect instead of merging.
    bool IsMatchEffect() const;

    void SetBlockType(BlockType type, int rank);
    // True when the block must now take effect.
    bool RankUp();
    void Effect(Action onComplete);
    void SetExistGroup(bool isExistGroup);

    // Leaves the pool for that cell, with its unit hidden until its first step.
    void Spawn(Object& board, Vec2i cell);
    // Drops its unit and returns to the pool.
    void Leave();

    void OnSelect();
    // Lays the block back on its cell.
    void OnDeselect();
    // For the selected block, whose own picture follows the pointer: exchanges the cells and slides the other.
    void SwapTo(PuzzleBlock& block);
    // Shrinks into the target and leaves.
    void MergeTo(const PuzzleBlock& target, Action onMerged);
    void PlayMove(Vec2i step, Ease ease, float duration, Action onComplete);

    LOAM_FIELDS(Component, m_Body, m_MountPoint, m_EffectEvent, m_Tile, m_Stars, m_Crown, m_StarSprites)

private:
    // Higher rows lie further back.
    static constexpr float LayoutScaleZ = 0.5f;

    Vec3 CellPosition(Vec2i cell) const;
    void SetUnit(int unitId);
    void UnsetUnit();
    void MountUnitOfType();
    void ShowRank();

    // Holds the block together while it is held.
    Handle<SortingGroup> m_Body;
    Handle<Object> m_MountPoint;
    Handle<ParticleSystemEvent> m_EffectEvent;
    Handle<SpriteRenderer> m_Tile, m_Stars, m_Crown;
    // One star, two stars and so on. The crown stands for a whole round of them.
    std::vector<const Sprite*> m_StarSprites;

    Vec2 m_OriginLB{0}, m_ShiftXY{1};
    Handle<Object> m_PoolParent;
    Vec3 m_ScaleBackup{1};

    BlockType m_Type = BlockType::None;
    int m_Rank = 0;
    Vec2i m_GridPos{0};
    bool m_IsStacked = false;
    Handle<UnitAction> m_UnitAction;
    Tween m_SeqMerge, m_SeqSwap, m_SeqMove;
};

}  // namespace loam
