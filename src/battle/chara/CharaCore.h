// The root of every hero, guard and enemy. It ties the character's parts together, any of which may be missing, steps
// them (conditions first), owns the way from an attacker's touch to lost life, and is registered with the battle
// controller from its start until its object goes.
#pragma once

#include <utility>

#include "battle/chara/CharaAction.h"
#include "battle/chara/CharaAnimator.h"
#include "battle/chara/CharaCondition.h"
#include "battle/chara/CharaHealth.h"
#include "battle/chara/CharaRenderer.h"
#include "engine/physics/Physics.h"
#include "gamestate/status/Hit.h"

namespace loam {

class HitAttacker;

class CharaCore : public Component, public IHitTarget {
public:
    enum class Belong { Noside, PlayerSide, EnemySide };

    static constexpr float TimeErase = 1;
    static constexpr int DamageRateCritical = 150;

    int PrefabId() const { return m_PrefabId; }
    int UnitUId() const { return m_UnitUId; }
    void AssignUnitUId(int uid) { m_UnitUId = uid; }
    Belong belong() const { return m_Belong; }
    bool IsEnemySide() const { return m_Belong == Belong::EnemySide; }
    bool IsPlayerSide() const { return m_Belong == Belong::PlayerSide; }

    CharaAction* charaAction() const { return m_CharaAction; }
    CharaHealth* charaHealth() const { return m_CharaHealth; }
    CharaCondition* charaCondition() const { return m_CharaCondition; }
    CharaAnimator* charaAnimator() const { return m_CharaAnimator; }
    CharaRenderer* charaRenderer() const { return m_CharaRenderer; }
    Object* bodyOffset() const { return m_BodyOffset; }
    // The behaviour, when it is of that kind.
    template <class T>
    T* ActionAs() const {
        return dynamic_cast<T*>(charaAction());
    }

    bool IsRight() const { return m_CharaAnimator && m_CharaAnimator->IsRight(); }
    void SetRight(bool isRight);
    Vec3 positionHit() const { return m_HitCollider ? m_HitCollider->Center() : GetObject().Position(); }
    Vec3 positionBody() const { return (m_BodyOffset ? *m_BodyOffset : GetObject()).Position(); }
    Vec3 DistanceToGround() const { return positionBody() - GetObject().Position(); }
    // The world heights of the hit body's bottom and top; both at the ground without one.
    std::pair<float, float> HitBodySpan() const {
        if (!m_HitCollider) return {GetObject().Position().y, GetObject().Position().y};
        const float middle = m_HitCollider->Center().y, half = m_HitCollider->HalfSize().y;
        return {middle - half, middle + half};
    }

    // Half the hit body's size in world units along each axis; none without one.
    Vec3 HitBodyHalfSize() const { return m_HitCollider ? m_HitCollider->HalfSize() : Vec3(0); }

    bool IsAlive() const { return CurrentLife() > 0; }
    // False while it fades in or out, when it can be neither targeted nor hit.
    bool IsActive() const { return IsActiveAndEnabled() && !m_SeqFade.IsPlaying(); }
    bool IsActiveAndAlive() const { return IsActive() && IsAlive(); }
    int CurrentLife() const override { return m_CharaHealth ? m_CharaHealth->Life() : 0; }
    bool IsBossOrElite() const override;

    // These give the damage that was dealt.
    int HitAttack(const HitAttacker& hitAttacker, const Vec3& posHit);
    int HitDamage(int damage, const Vec3& posHit, DamageState damageState = DamageState::None);
    int HitDamage(int damage, DamageState damageState = DamageState::None);
    // A share of the maximum life, rounded down.
    void HitDamageByPercent(int percent);
    void ApplyBadState(BadState state, float time, float span = 0, int percent = 0) override;

    // Both run on unscaled time. Erasing ends by destroying the object.
    void FadeIn(float time = 1);
    void Erase(bool isKeepAction = false, float time = TimeErase);

    // A hit has taken the last of its life.
    Event<CharaCore&> onDying;

    LOAM_FIELDS(Component, m_PrefabId, m_Belong, m_CharaAction, m_CharaHealth, m_CharaCondition, m_CharaAnimator,
                m_CharaRenderer, m_HitCollider, m_BodyOffset)

private:
    void Started() override;
    void Tick() override;
    void Destroyed() override;

    Hit RollHit(const HitAttacker& hitAttacker) const;
    void SetAnimationPaused(bool isPaused);
    void SetAlpha(float alpha);
    Tween StartFade(float from, float to, float time);

    int m_PrefabId = 0;
    int m_UnitUId = 0;
    Belong m_Belong = Belong::Noside;
    Handle<CharaAction> m_CharaAction;
    Handle<CharaHealth> m_CharaHealth;
    Handle<CharaCondition> m_CharaCondition;
    Handle<CharaAnimator> m_CharaAnimator;
    Handle<CharaRenderer> m_CharaRenderer;
    Handle<Collider> m_HitCollider;
    // Carries the body; flyers raise it.
    Handle<Object> m_BodyOffset;
    Tween m_SeqFade;
};

// False for none.
inline bool IsActiveAndAlive(const CharaCore* character) {
    return character && character->IsActiveAndAlive();
}

}  // namespace loam
