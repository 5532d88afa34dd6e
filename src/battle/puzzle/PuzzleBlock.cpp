/*
 * Carries out the board's orders on one block and keeps the mounted unit in step with its type and
 * rank. OnPoolInit must come first, since each place on the board is worked out from the origin
 * and spacing it stores. SetBlockType gives a block its unit, Spawn puts it on its cell, PlayMove
 * and SwapTo slide it, and Leave drops the unit and returns the block to the pool. Calls meant for
 * the unit are passed over when none is mounted.
 */
#include "battle/puzzle/PuzzleBlock.h"

#include <stdexcept>

#include "battle/control/GameMaster.h"
#include "battle/units/UnitChara.h"
#include "battle/units/UnitGimmick.h"
#include "framework/core/AppLayer.h"
#include "framework/core/DeviceUtil.h"

namespace loam {

LOAM_REGISTER(PuzzleBlock);

void PuzzleBlock::OnPoolInit(Vec2 origin, Vec2 shift) {
    m_OriginLB = origin;
    m_ShiftXY = shift;
    m_PoolParent = GetObject().Parent();
    m_ScaleBackup = GetObject().LocalScale();
}

UnitAction* PuzzleBlock::Unit() const {
    return m_UnitAction;
}

bool PuzzleBlock::IsMatchEffect() const {
    const auto* gimmick = dynamic_cast<UnitGimmick*>(Unit());
    return !IsUnitType() && gimmick && gimmick->IsEffectiveWhenMatched(m_Rank);
}

void PuzzleBlock::SetBlockType(BlockType type, int rank) {
    // Before the new rank is stored, since UnsetUnit goes by m_Rank to tell whether the old unit
    // has to be deactivated.
    UnsetUnit();
    m_Type = type;
    m_Rank = rank;
    MountUnitOfType();
    ShowRank();
}

bool PuzzleBlock::RankUp() {
    ++m_Rank;
    if (!IsUnitType()) {
        if (const auto* gimmick = dynamic_cast<UnitGimmick*>(Unit()); gimmick && gimmick->NextUnitId() > 0)
            SetUnit(gimmick->NextUnitId());
        // Cast again, since SetUnit may have replaced the unit found above. A gimmick returns
        // here, without the burst and the guard's rank below.
        if (const auto* gimmick = dynamic_cast<UnitGimmick*>(Unit())) return gimmick->IsEffectiveWhenMerged(m_Rank);
    } else {
        // Leaving rank 0 mounts the unit that the master names for rank 1, and SetUnit activates
        // it because the rank is already raised. Higher ranks keep that unit.
        if (m_Rank == 1) MountUnitOfType();
        ShowRank();
    }
    if (m_EffectEvent) m_EffectEvent->Play();
    if (GameMaster* master = GameMaster::Current(); master && m_UnitAction)
        master->SetUnitRankForGuard(m_UnitAction->UnitUId(), m_Rank);
    return false;
}

void PuzzleBlock::Effect(Action onComplete) {
    // The callback runs before this returns, so a caller must have noted the block as busy
    // beforehand.
    if (!m_UnitAction) return onComplete();
    m_UnitAction->Effect(std::move(onComplete));
}

void PuzzleBlock::SetExistGroup(bool isExistGroup) {
    if (m_UnitAction) m_UnitAction->SetExistGroup(isExistGroup);
}

void PuzzleBlock::MountUnitOfType() {
    if (const GameMaster* master = GameMaster::Current()) SetUnit(master->BlockTypeToUnitId(m_Type, m_Rank));
}

void PuzzleBlock::SetUnit(int unitId) {
    if (!m_MountPoint) throw std::logic_error("mountPoint is null");
    UnsetUnit();
    m_UnitAction = UnitAction::Create(unitId, m_MountPoint);
    if (!m_UnitAction) return;
    m_UnitAction->Init(*this);
    if (m_Tile) m_Tile->SetColor(m_UnitAction->TileColor());
    // A block of rank 0 has its unit mounted but not activated.
    if (m_Rank > 0) m_UnitAction->Activate();
}

void PuzzleBlock::UnsetUnit() {
    if (!m_UnitAction) return;
    if (m_Rank > 0) m_UnitAction->Deactivate();
    m_UnitAction->GetObject().Destroy();
}

void PuzzleBlock::ShowRank() {
    const int rank = IsUnitType() ? m_Rank : 0;
    const int round = static_cast<int>(m_StarSprites.size());
    // With three star sprites, rank 2 shows two stars and rank 3 three, without the crown; rank 4
    // shows the crown and one star, rank 6 the crown and three. Beyond that the picture stays the
    // same, as the stars are capped at one round.
    const int stars = std::min(rank > round ? rank - round : rank, round);
    if (m_Stars) m_Stars->SetSprite(stars > 0 ? m_StarSprites[stars - 1] : nullptr);
    if (m_Crown) m_Crown->SetEnabled(rank > round);
    if (auto* chara = dynamic_cast<UnitChara*>(Unit())) chara->RankUp(m_Rank);
}

Vec3 PuzzleBlock::CellPosition(Vec2i cell) const {
    const Vec2 position = m_OriginLB + m_ShiftXY * Vec2(cell);
    // With an origin of (0, 0) and a spacing of (1, 1), cell (2, 3) lies at (2, 3, 1.5).
    return {position, position.y * LayoutScaleZ};
}

void PuzzleBlock::Spawn(Object& board, Vec2i cell) {
    m_GridPos = cell;
    m_IsStacked = true;
    if (m_UnitAction) m_UnitAction->Hide();
    GetObject().SetParent(board, Keep::Local);
    // A merge shrinks the block to nothing, so one that is used again needs its stored scale back.
    GetObject().SetLocalScale(m_ScaleBackup);
    GetObject().SetLocalPosition(CellPosition(cell));
    GetObject().SetActive(true);
}

void PuzzleBlock::Leave() {
    UnsetUnit();
    // Being inactive is what marks the block as free when the board looks for a new one.
    GetObject().SetActive(false);
    if (m_PoolParent) GetObject().SetParent(*m_PoolParent, Keep::Local);
}

void PuzzleBlock::OnSelect() {
    m_SeqMove.Complete();
    if (m_UnitAction) m_UnitAction->Select();
    GetObject().SetLayer(AppLayer::DragBlock());
    if (m_Body) m_Body->SetEnabled(true);
    // As deep as a row below the lowest would be, and so in front of every block.
    GetObject().SetLocalPosition({Vec2(GetObject().LocalPosition()), CellPosition({0, -1}).z});
}

void PuzzleBlock::OnDeselect() {
    GetObject().SetLayer(AppLayer::Puzzle());
    if (m_Body) m_Body->SetEnabled(false);
    GetObject().SetLocalPosition(CellPosition(m_GridPos));
    if (m_UnitAction) m_UnitAction->Deselect();
}

void PuzzleBlock::SwapTo(PuzzleBlock& block) {
    m_SeqSwap.Complete();
    block.m_SeqMove.Complete();
    // From here each block's m_GridPos is its new cell, and the slide and the offset below rely on
    // that.
    std::swap(m_GridPos, block.m_GridPos);
    m_SeqSwap = TweenLocalPosition(block.GetObject(), CellPosition(block.m_GridPos), TimeSwap)
                    .SetEase(Ease::Linear)
                    .Unscaled()
                    .OnComplete(DeviceUtil::ShortVibration);
    // The slide is the other block's move, which ends if that block is picked up.
    block.m_SeqMove = m_SeqSwap;
    // If the held block goes from (2, 1) to (3, 1), this is (1, 0): where the other block came
    // from, seen from its new cell. The held block gets the opposite, (-1, 0), for the same
    // reason.
    const Vec2 offset = m_GridPos - block.m_GridPos;
    if (block.m_UnitAction) block.m_UnitAction->Swap(offset, TimeSwap);
    if (m_UnitAction) m_UnitAction->Drag(-offset);
}

void PuzzleBlock::MergeTo(const PuzzleBlock& target, Action onMerged) {
    m_SeqMerge.Complete();
    m_SeqMerge =
        Sequence(*this)
            .Append(TweenScale(GetObject(), Vec3(0), TimeMerge).SetEase(Ease::InBack))
            .Join(TweenLocalPosition(GetObject(), CellPosition(target.m_GridPos), TimeMerge).SetEase(Ease::InCubic))
            .Unscaled()
            .OnComplete([this, onMerged = std::move(onMerged)] {
                // The block is back in the pool before the board hears that the merge is over.
                Leave();
                onMerged();
            });
}

void PuzzleBlock::PlayMove(Vec2i step, Ease ease, float duration, Action onComplete) {
    m_SeqMove.Complete();
    m_GridPos += step;
    if (m_UnitAction) m_UnitAction->Move(step, duration);
    // The flag set by Spawn is cleared by the first step, so the unit fades in once and not at
    // each cell.
    if (std::exchange(m_IsStacked, false) && m_UnitAction) m_UnitAction->Show(TimeDropFade);
    m_SeqMove = TweenLocalPosition(GetObject(), CellPosition(m_GridPos), duration)
                    .SetEase(ease)
                    .Unscaled()
                    .OnComplete(std::move(onComplete));
}

}  // namespace loam
