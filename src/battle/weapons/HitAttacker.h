// All damage is contact: the colliders of an armed HitAttacker enter those of a character's HitListener. An attacker
// is off until it is activated, and a delayed activation does not survive being switched off or hidden.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/chara/CharaCore.h"

namespace loam {

class HitAttacker : public Component {
public:
    enum class AttackType { Physical, Magic };
    using HitAction = std::function<void(CharaCore& target, int damage, const Vec3& posHit)>;

    AttackType attackType() const { return m_AttackType; }
    bool IsPhysical() const { return m_AttackType == AttackType::Physical; }
    // The attack value of a behaviour or status record that goes with this attack's type.
    int PowerOf(const auto& wielder) const { return IsPhysical() ? wielder.AttackPhysical() : wielder.AttackMagical(); }

    // Also takes the owner's side.
    HitAttacker& SetOwner(CharaCore& owner);
    HitAttacker& SetBelong(CharaCore::Belong belong);
    HitAttacker& SetAttack(int attackPow, std::shared_ptr<const ICharacterStatus> charaStatus, float damageBuffRate);
    // 0 or less is no limit.
    HitAttacker& SetHitCount(int hitCount);
    HitAttacker& SetHitAction(HitAction onHit);

    CharaCore* character() const { return m_Character; }
    bool IsNoOwner() const { return m_IsNoOwner; }
    CharaCore::Belong belong() const { return m_Belong; }
    int AttackPow() const { return m_AttackPow; }
    float DamageBuffRate() const { return m_DamageBuffRate; }
    const std::shared_ptr<const ICharacterStatus>& charaStatus() const { return m_CharaStatus; }
    int StatusAGI() const { return m_CharaStatus ? m_CharaStatus->StatusAGI() : 0; }
    int StatusDEX() const { return m_CharaStatus ? m_CharaStatus->StatusDEX() : 0; }
    int StatusLUK() const { return m_CharaStatus ? m_CharaStatus->StatusLUK() : 0; }
    int HitCountMax() const { return m_HitCountMax; }
    int HitCountNow() const { return m_HitCountNow; }

    bool IsAttackNow() const { return m_IsAttackNow; }
    void SetAttackNow(bool isAttackNow);
    // Arms it, with no hits counted, after unscaled seconds.
    void Active(float delay = 0);
    // Also forgets the hit action.
    void Deactivate();
    // Hits what it touches now, without waiting for the next fixed step.
    void HitTouching();
    bool IsHitable() const { return m_HitCountMax <= 0 || m_HitCountNow < m_HitCountMax; }
    // Armed, with hits left, and not in the hand of someone dead or fading.
    bool IsEffective() const;

    Hit OnExtendAttack(CharaCore& target, int damage, DamageState damageState) const;
    virtual void OnHit(int damage, CharaCore& target, const Vec3& posHit);

    LOAM_FIELDS(Component, m_AttackType)

protected:
    void Created() override;
    void Disabled() override { SetAttackNow(false); }

private:
    AttackType m_AttackType = AttackType::Physical;
    Handle<CharaCore> m_Character;
    bool m_IsNoOwner = true;
    int m_AttackPow = 0;
    std::shared_ptr<const ICharacterStatus> m_CharaStatus;
    float m_DamageBuffRate = 0;
    int m_HitCountMax = 0, m_HitCountNow = 0;
    HitAction m_OnHitAction;
    CharaCore::Belong m_Belong = CharaCore::Belong::Noside;
    std::vector<Handle<Collider>> m_HitColliders;
    bool m_IsAttackNow = false;
    Tween m_Activation;
};

// Beside a character's body collider. It takes the hits of every side but the character's own.
class HitListener : public Component {
public:
    CharaCore* character() const { return m_CharaCore; }

    LOAM_FIELDS(Component, m_CharaCore)

private:
    void Created() override;
    void OnTriggerEnter(Collider& other);

    Handle<CharaCore> m_CharaCore;
};

}  // namespace loam
