// A character's life, which stays between 0 and its maximum. Every hit and cure is reported, and shown on the life
// gauge when there is one.
#pragma once

#include "database/master/BattleEnums.h"
#include "engine/scene/Object.h"

namespace loam {

class LifeGauge;

class CharaHealth : public Component {
public:
    enum class HealthState { Init, Damage, Cure };

    static constexpr int DefaultLifeMax = 100;
    static constexpr float DefaultNoDamageTime = 0;

    int Life() const { return m_Life; }
    int LifeMax() const { return m_LifeMax; }
    // A maximum below the life is ignored.
    void SetLife(int life, int lifeMax);
    float NormalizedLife() const;
    bool IsFullLife() const { return m_Life >= m_LifeMax; }

    // Both give the damage taken, which is 0 for the dead and for a hit that is refused.
    int HitDamage(int damage, bool isForceDamage = false);
    int HitDamage(int damage, const Vec3& posHit, DamageState damageState, bool isForceDamage = false);
    // Revives the dead, which CureLife does not.
    void RecoverLife(int cure);
    void CureLife(int cure);

    // While it holds, only forced hits count.
    bool IsNoDamage() const { return m_IsNoDamage; }
    // For scaled seconds; a negative time stands for the authored window after a hit.
    void Invincible(float timeNodamage = -1);
    void ReviveLife(int cure, float timeNodamage = -1);
    void ReviveFull(float timeNodamage = -1) { ReviveLife(m_LifeMax, timeNodamage); }
    void Refresh() { m_IsNoDamage = false; }

    LifeGauge* lifeGauge() const { return m_LifeGauge; }
    bool IsAssignedLifeGauge() const { return m_LifeGauge; }
    void AssignLifeGauge(LifeGauge* gauge);
    void ReleaseLifeGauge();

    // With the damage taken, or the cure asked for.
    Event<HealthState, int> onChangeLife;
    // Only for a hit that did damage.
    Event<const Vec3&, int, DamageState> onHitDamage;

    LOAM_FIELDS(Component, m_Life, m_LifeMax, m_TimeNoDamage, m_IsGuts)

private:
    void ChangeLife(int delta, HealthState state, int value);

    int m_Life = DefaultLifeMax, m_LifeMax = DefaultLifeMax;
    Handle<LifeGauge> m_LifeGauge;
    bool m_IsNoDamage = false;
    float m_TimeNoDamage = DefaultNoDamageTime;
    // Survives a lethal hit with 1 life, unless it had only that.
    bool m_IsGuts = false;
    RoutineHandle m_NoDamageWindow;
};

}  // namespace loam
