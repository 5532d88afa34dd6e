/*
 * Lays the weapon at its rest angle and plays its hop. The mask is off while the weapon is held or
 * in the air, and comes back on when it lands or is put down.
 */
#include "battle/units/UnitWeapon.h"

#include "framework/core/AppAudio.h"
#include "framework/util/XORandom.h"

namespace loam {

LOAM_REGISTER(UnitWeapon);

void UnitWeapon::Init(PuzzleBlock& block) {
    UnitAction::Init(block);
    if (m_Pivot) m_Pivot->SetLocalRotation(AboutZ(Mirrored(RestAngle)));
    if (m_DropImage) m_DropImage->GetObject().SetLocalPosition({m_PlaceOffset, 0});
}

void UnitWeapon::Select() {
    LiftPivot(PickOffset);
    SetMasked(false);
}

void UnitWeapon::Deselect() {
    RestPivot();
    // RestPivot drops a running hop along with its completion, so the mask has to be restored
    // here.
    SetMasked(true);
}

void UnitWeapon::SetMasked(bool isMasked) {
    if (m_Mask) m_Mask->SetEnabled(isMasked);
}

void UnitWeapon::PlayMoveAnimation(Vec2 vec, float duration) {
    RestPivot();
    if (!m_Pivot) return;
    m_Pivot->SetLocalRotation(AboutZ(Mirrored(RestAngle)));
    SetMasked(false);

    // A longer weapon jumps higher and spins less.
    const float width = m_DropImage ? m_DropImage->Size().x : 0;
    // A width of 1.2 gives nearbyint(0.8) = 1 roll and a width of 2 gives none. Without a picture
    // the width is 0, and the result of 2 is clamped to 1.
    const float rolls = m_CanRoll ? std::clamp(std::nearbyint(RollCountMax + 1 - width), 0.f, RollCountMax) : 0;
    const bool isClockwise = vec.x != 0 ? vec.x > 0 : XORandom::RandRange(0, 2) == 0;
    const float angle = Mirrored(m_PlaceAngle) + XORandom::RandRange(-m_AngleBlur, m_AngleBlur);

    // A full turn has to be tweened as an angle, since as a rotation -360 + 90 is the same as 90
    // and no spin would show.
    Tween turn = rolls > 0 ? TweenAngle(*m_Pivot, rolls * (isClockwise ? -360 : 360) + angle, duration)
                           : TweenLocalRotation(*m_Pivot, AboutZ(angle), duration);
    Tween jump = TweenLocalJump(*m_Pivot, Vec3(0), std::clamp(width, PopMinY, PopMaxY), 1, duration);
    m_SeqMove = Sequence(*this).Append(turn.SetEase(Ease::Linear)).Join(jump.SetEase(Ease::Linear));
    if (m_DropImage) {
        Object& picture = m_DropImage->GetObject();
        picture.SetLocalPosition(Vec3(0));
        m_SeqMove.Join(TweenLocalPosition(picture, {m_PlaceOffset, 0}, duration).SetEase(Ease::Linear));
    }
    m_SeqMove.Unscaled().OnComplete([this] {
        SetMasked(true);
        AppRes::Play(AppRes::Sound::HitLite);
    });
}

}  // namespace loam
