// The play stage's pools of gauges, badges, numbers and bursts (template "Prefabs/Effects/PlayEffector"). They are made
// with it and go with it, so that play creates none. A missing template makes its operations do nothing.
#pragma once

#include "battle/effects/DamageEffect.h"
#include "battle/effects/InGameUI.h"
#include "battle/effects/ParticleEffect.h"
#include "framework/util/GenericPool.h"

namespace loam {

class PlayEffector : public Component {
public:
    // Numbers and bursts are taken for every hit. Over a whole campaign no more than 15 numbers and 11 hit bursts show
    // at once; the benchmark's battle of 80 fighters has up to 46 and 22, and so runs these rings short.
    static constexpr int CountInGameUI = 100, CountDamageEffectPool = 20, CountHitEffectPool = 20,
                         CountCureEffectPool = 20;

    // A free one, or null when all are taken.
    LifeGauge* GetLifeGauge();
    StateIconNotifier* GetStateIconNotifier();

    // These take the next of their pools, even if it is still showing.
    void ShowEnemyDamage(const Vec3& pos, int damage, DamageState damageState = DamageState::None);
    void ShowPlayerDamage(const Vec3& pos, int damage, DamageState damageState = DamageState::None);
    void ShowCure(const Vec3& pos, int cure);
    void ShowHitEffect(const Vec3& pos);
    void ShowCureEffect(const Vec3& pos);

    LOAM_FIELDS(Component, m_LifeGauge, m_StateIconNotifier, m_DamageEffect, m_HitEffect, m_CureEffect)

private:
    void Created() override { SetupPools(); }
    void SetupPools();
    DamageEffect* NextDamageEffect();

    Handle<LifeGauge> m_LifeGauge;
    Handle<StateIconNotifier> m_StateIconNotifier;
    Handle<DamageEffect> m_DamageEffect;
    Handle<ParticleEffect> m_HitEffect, m_CureEffect;

    GenericPool<LifeGauge> m_LifeGaugePool;
    GenericPool<StateIconNotifier> m_StateIconNotifierPool;
    GenericPool<DamageEffect> m_DamageEffectPool;
    GenericPool<ParticleEffect> m_HitEffectPool, m_CureEffectPool;
    // Numbers shown, which sets where the next stands.
    int m_DamageTurn = 0;
};

}  // namespace loam
