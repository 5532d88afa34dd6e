// The weapon of a character kind, lying on a block of rank 0. It hops when it moves and never lands quite as it lay.
#pragma once

#include "battle/units/UnitAction.h"
#include "engine/render/SpriteRenderer.h"

namespace loam {

class UnitWeapon : public UnitAction {
public:
    void Init(PuzzleBlock& block) override;
    void Swap(Vec2 vec, float duration) override { PlayMoveAnimation(vec, duration); }
    void Move(Vec2 vec, float duration) override { PlayMoveAnimation(vec, duration); }
    void Select() override;
    void Deselect() override;

    LOAM_FIELDS(UnitAction, m_IsReverse, m_CanRoll, m_PlaceOffset, m_PlaceAngle, m_AngleBlur, m_Mask, m_DropImage)

private:
    static constexpr float RestAngle = 90, PopMinY = 1.5f, PopMaxY = 3, RollCountMax = 1;

    float Mirrored(float angle) const { return m_IsReverse ? -angle : angle; }
    void SetMasked(bool isMasked);
    void PlayMoveAnimation(Vec2 vec, float duration);

    bool m_IsReverse = false, m_CanRoll = false;
    // Where the picture lies from the pivot.
    Vec2 m_PlaceOffset{1.5f, 0};
    float m_PlaceAngle = RestAngle, m_AngleBlur = 10;
    // Cuts the picture while the weapon is at rest.
    Handle<SpriteMask> m_Mask;
    Handle<SpriteRenderer> m_DropImage;
};

}  // namespace loam
