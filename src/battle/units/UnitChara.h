// A party member standing on a ranked block. Whenever it has landed on a cell, its guard is told to follow.
#pragma once

#include "battle/chara/CustomAnimator.h"
#include "battle/units/UnitAction.h"
#include "database/master/DBMCharacter.h"

namespace loam {

class UnitChara : public UnitAction {
public:
    static constexpr float UnitCharaScale = 0.16f;

    DBMCharacter::CharacterKind CharacterKind() const { return m_CharacterKind; }
    // Dyes its cloth in the rank's colour.
    void RankUp(int rank);
    void ChangeAnimation(std::string_view state, const AnimationClip& clip);

    void Swap(Vec2 /*vec*/, float duration) override { PlayJump(duration); }
    void Move(Vec2 vec, float duration) override;
    void Select() override;
    void Deselect() override;
    void Drag(Vec2 /*vec*/) override { OnMoved(); }

    LOAM_FIELDS(UnitAction, m_CustomAnimator, m_CharacterKind)

private:
    void PlayJump(float duration);
    void LandAfter(float duration);
    void Land();
    void OnMoved();

    Handle<CustomAnimator> m_CustomAnimator;
    DBMCharacter::CharacterKind m_CharacterKind = DBMCharacter::CharacterKind::None;
};

}  // namespace loam
