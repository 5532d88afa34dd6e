// A party member standing on a ranked block. Whenever it has landed on a cell, its guard is told to follow. Its moves
// play on unscaled time, as the board's do, but on the board its idling keeps the battle's time and holds still with
// the rest of the field while the battle is paused; standing alone, as in the result popup, it idles all the while.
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

protected:
    void Started() override { KeepIdleOnBattleTime(); }

private:
    // Plays a move's state on unscaled time.
    void PlayMove(std::string_view state, float duration, bool onlyIfNew = false);
    void KeepIdleOnBattleTime();
    void PlayJump(float duration);
    void LandAfter(float duration);
    void Land();
    void OnMoved();

    Handle<CustomAnimator> m_CustomAnimator;
    DBMCharacter::CharacterKind m_CharacterKind = DBMCharacter::CharacterKind::None;
};

}  // namespace loam
