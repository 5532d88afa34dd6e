// The view that a board block carries, made from "Prefabs/Units/units/<id>". It animates the block's moves on unscaled
// time and tells the battle when it enters and leaves. It also stands alone, as in the result popup. Any part of it
// may be missing. Offsets are in cells.
#pragma once

#include "battle/units/UnitRenderer.h"
#include "engine/tween/Tween.h"

namespace loam {

class PuzzleBlock;

class UnitAction : public Component {
public:
    static constexpr Vec3 PickOffset{0, 0.7f, 0}, PickScale{1.25f, 1.25f, 1};
    static constexpr Color ColorNoGroup{0.3f, 0.3f, 0.3f, 0.4f};

    // At the parent's origin, with the template's scale. Null when there is no such unit.
    static UnitAction* Create(int prefabId, Object* parent = nullptr);

    int PrefabId() const { return m_PrefabId; }
    // 0 until the unit is activated.
    int UnitUId() const { return m_UnitUId; }
    void AssignUnitUId(int unitUId) { m_UnitUId = unitUId; }
    PuzzleBlock* GetPuzzleBlock() const;
    UnitRenderer* GetUnitRenderer() const { return m_UnitRenderer; }
    // The tint of the tile under it.
    const Color& TileColor() const { return m_TileColor; }
    void SetUnitLayer(Layer layer);

    virtual void Init(PuzzleBlock& block);
    // Fades in.
    void Show(float duration = 0);
    void Hide();
    void Activate();
    void Deactivate();
    // A unit that has too few equals on the board for a match gets a faint outline.
    void SetExistGroup(bool isExist);

    // Pushed aside by the dragged block.
    virtual void Swap(Vec2 vec, float duration) = 0;
    // One step of a slide.
    virtual void Move(Vec2 vec, float duration) = 0;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
    // The dragged block has reached another cell.
    virtual void Drag(Vec2 /*vec*/) {}
    virtual void Effect(Action onComplete) { onComplete(); }

    LOAM_FIELDS(Component, m_PrefabId, m_TileColor, m_UnitRenderer, m_Pivot)

protected:
    // Lifting finishes the move that is under way, and resting drops it.
    void LiftPivot(const Vec3& offset);
    void RestPivot();

    Handle<Object> m_Pivot;
    Tween m_SeqMove;

private:
    int m_PrefabId = 0;
    Color m_TileColor;
    Handle<UnitRenderer> m_UnitRenderer;
    Handle<PuzzleBlock> m_PuzzleBlock;
    int m_UnitUId = 0;
    Tween m_SeqFade;
};

}  // namespace loam
