// A character's behaviour: its numbers, its defensive rolls, what it holds, its target, its AI and the actions that
// the AI calls. An attack or shot reports its end exactly once, unless the character falls first.
#pragma once

#include <memory>

#include "battle/chara/CharaHealth.h"
#include "battle/chara/MountAction.h"
#include "battle/chara/ai/CharaAI.h"
#include "battle/weapons/Equipment.h"
#include "engine/render/ParticleSystem.h"
#include "gamestate/status/ICharacterStatus.h"

namespace loam {

class CharaAnimator;
class CharaCore;

class CharaAction : public Component {
public:
    // In percent.
    static constexpr int MaxCriticalRate = 10, MaxEvationRate = 10;
    static constexpr int AnimEv_AttackRightStart = 1, AnimEv_AttackRightEnd = 2, AnimEv_AttackLeftStart = 3,
                         AnimEv_AttackLeftEnd = 4;

    // Null until the character has started.
    CharaCore* charaCore() const { return m_CharaCore; }
    CharaAI* charaAI() const { return m_CharaAI; }
    Renderer* shadowRenderer() const { return m_ShadowRenderer; }
    ParticleSystem* smokeEffect() const { return m_SmokeEffect; }
    Object* rightHandMount() const { return m_RightHandMount; }
    Object* leftHandMount() const { return m_LeftHandMount; }
    MountAction* mountAction() const { return m_MountAction; }

    // Where it stands, and where it wants to be.
    Vec3 positionNow() const { return GetObject().Position(); }
    virtual Vec3 positionTarget() const { return positionNow(); }
    float FlyHeight() const { return m_FlyHeight; }
    float SwoopHeight() const { return m_SwoopHeight; }
    bool IsFlyable() const { return m_FlyHeight > 0; }
    const Vec3& LastMoveVector() const { return m_LastMoveVector; }
    // How far it gets in that time if it keeps walking.
    Vec3 GetLastMoveByTime(float deltaTime) const { return m_LastMoveVector * MoveSpeed() * deltaTime; }

    virtual std::shared_ptr<const ICharacterStatus> charaStatus() const { return nullptr; }
    virtual float MoveSpeed() const;
    virtual float AttackRange() const;
    virtual float ShootRange() const;
    virtual float SearchRange() const;
    float AttackRangeHalf() const { return AttackRange() * 0.5f; }
    float AttackRangeNear() const { return AttackRange() * 0.2f; }
    virtual int AttackPhysical() const { return 10; }
    virtual int AttackMagical() const { return 10; }
    virtual int DefensePhysical() const { return 10; }
    virtual int DefenseMagical() const { return 10; }
    // The percentage added to the damage of its blades.
    virtual float DamageBuffRate() const { return 0; }
    virtual float CoolTimeScale() const { return 1; }
    // Swings and projectiles after the first.
    virtual int ComboAttackCount() const { return 0; }
    virtual int MultiShotCount() const { return 0; }

    // As the defender. Each roll draws once from the shared generator, and not at all without a status record.
    virtual int GetDamagePhysical(int attack) const;
    virtual int GetDamageMagic(int attack) const;
    virtual bool IsCritical(int attackerDEX, int attackerLUK) const;
    virtual bool IsEvasion(int attackerAGI, int attackerLUK) const;
    virtual bool IsInvulnerable() const { return false; }

    // Called by the core.
    virtual void OnInit(CharaCore& core);
    virtual void OnUpdate(float deltaTime);
    virtual void OnChangeLife(CharaHealth& /*health*/, CharaHealth::HealthState /*state*/, int /*value*/) {}
    virtual void OnHitDamage(const Vec3& /*posHit*/, int /*damage*/, DamageState /*damageState*/) {}
    virtual void OnStartBadState(BadState /*state*/, int /*percent*/) {}
    virtual void OnEndBadState(BadState /*state*/) {}
    virtual void OnTickBadState(BadState state, int percent);
    // The character has fallen: it stands still, its attack is forgotten, its weapons are disarmed and its AI starts
    // afresh when it next runs.
    void CancelActions();

    virtual void ActionIdle();
    virtual void ActionMove(const Vec3& vec, float deltaTime);
    virtual void ActionMoveAttack(const Vec3& vec, float deltaTime, float sweepSpeed = 2);
    // Walks along the ground and gives the step taken.
    virtual Vec3 ActionMoveXY(const Vec3& vec, float deltaTime);
    virtual void ActionFly(const Vec3& deltaMove);
    virtual void ActionSwoop(const Vec3& deltaMove, float sweepSpeed);
    virtual void ActionAttack(CharaCore& target, Action onFinished);
    virtual void OnComboAttack(CharaCore* target, int comboCount, Action onFinished);
    virtual void ActionShot(CharaCore& target, Action onFinished);
    // Faces along that X direction; 0 keeps the facing.
    void Face(float directionX);
    bool IsIdle() const;

    void SetTargetChara(CharaCore* target, float keepTime = 3);
    void UnsetTargetChara() { SetTargetChara(nullptr, 0); }
    bool IsValidTarget() const;
    CharaCore* targetChara() const { return IsValidTarget() ? m_TargetChara.Get() : nullptr; }

    // A copy of the template takes over at the next update, but only from another AI.
    void SetCharacterAI(const CharaAI& prefab);
    void SwitchReserveAI();
    void UnsetCharacterAI();

    // An id without a template leaves the hand empty. The start of the character puts its defaults in both hands.
    Equipment* SetEquipment(Object* mount, int equipPrefabId);
    void SetRightEquipment(int equipPrefabId) { Hold(m_RightHandEquip, m_RightHandMount, equipPrefabId); }
    void SetLeftEquipment(int equipPrefabId) { Hold(m_LeftHandEquip, m_LeftHandMount, equipPrefabId); }
    void UnsetRightEquipment() { SetRightEquipment(m_DefaultRightEquipId); }
    void UnsetLeftEquipment() { SetLeftEquipment(m_DefaultLeftEquipId); }
    int DefaultRightEquipId() const { return m_DefaultRightEquipId; }
    int DefaultLeftEquipId() const { return m_DefaultLeftEquipId; }
    void SetEquipmentVisible(bool isVisible);
    void ShowEquipment() { SetEquipmentVisible(true); }
    void HideEquipment() { SetEquipmentVisible(false); }
    void SetEquipmentLayer(Layer layer);
    void SetObjectLayer(Layer layer);

    // A blade is live from start to stop, and a shooter fires at the stop.
    void StartAttackRight() { StartAttack(m_RightHandEquip); }
    void StopAttackRight() { StopAttack(m_RightHandEquip); }
    void StartAttackLeft() { StartAttack(m_LeftHandEquip); }
    void StopAttackLeft() { StopAttack(m_LeftHandEquip); }

    LOAM_FIELDS(Component, m_CharaAI, m_ShadowRenderer, m_SmokeEffect, m_RightHandMount, m_LeftHandMount,
                m_DefaultRightEquipId, m_DefaultLeftEquipId, m_MountAction, m_FlyHeight, m_SwoopHeight)

protected:
    // Null without a core too.
    CharaAnimator* GetAnimator() const;

private:
    void OnAnimationEvent(int eventNo);
    void Hold(Handle<Equipment>& hand, Object* mount, int equipPrefabId);
    std::vector<Equipment*> HeldEquipment() const;
    void StartAttack(Equipment* equipment);
    void StopAttack(Equipment* equipment);
    void StandStill();
    void Swing(CharaCore* target, int comboCount, Action onFinished);
    // Runs the action only if CancelActions has not been called since.
    Action UnlessCancelled(Action action);
    void ShiftBody(float rise, float lowest);

    Handle<CharaCore> m_CharaCore;
    Handle<CharaAI> m_CharaAI, m_ReserveAI;
    Handle<CharaCore> m_TargetChara;
    float m_TargetKeepTime = 0;
    Handle<Renderer> m_ShadowRenderer;
    Handle<ParticleSystem> m_SmokeEffect;
    Handle<Object> m_RightHandMount, m_LeftHandMount;
    int m_DefaultRightEquipId = 0, m_DefaultLeftEquipId = 0;
    Handle<Equipment> m_RightHandEquip, m_LeftHandEquip;
    Handle<MountAction> m_MountAction;
    // The highest and the lowest that a flyer's body gets.
    float m_FlyHeight = 0, m_SwoopHeight = 0;
    Vec3 m_LastMoveVector{0};
    int m_CancelCount = 0;
};

}  // namespace loam
