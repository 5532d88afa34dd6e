#include "battle/effects/PlayEffector.h"

namespace loam {
namespace {

template <class T>
GenericPool<T> PoolOf(Object& parent, const Handle<T>& prefab, int count) {
    return prefab ? GenericPool<T>::CreatePool(parent, *prefab, count) : GenericPool<T>();
}

template <class T>
T* Next(GenericPool<T>& pool) {
    return pool.IsPooling() ? pool.Get().Get() : nullptr;
}

template <class T>
T* NextFree(GenericPool<T>& pool) {
    return pool.IsPooling() ? pool.GetFree([](const T& element) { return !element.IsAssigned(); }).Get() : nullptr;
}

}  // namespace

LOAM_REGISTER(PlayEffector);

void PlayEffector::SetupPools() {
    m_LifeGaugePool = PoolOf(GetObject(), m_LifeGauge, CountInGameUI);
    m_StateIconNotifierPool = PoolOf(GetObject(), m_StateIconNotifier, CountInGameUI);
    m_DamageEffectPool = PoolOf(GetObject(), m_DamageEffect, CountDamageEffectPool);
    m_HitEffectPool = PoolOf(GetObject(), m_HitEffect, CountHitEffectPool);
    m_CureEffectPool = PoolOf(GetObject(), m_CureEffect, CountCureEffectPool);
}

DamageEffect* PlayEffector::NextDamageEffect() {
    DamageEffect* number = Next(m_DamageEffectPool);
    if (number) number->SetSpreadTurn(m_DamageTurn);
    m_DamageTurn = (m_DamageTurn + 1) % CountDamageEffectPool;
    return number;
}

LifeGauge* PlayEffector::GetLifeGauge() {
    return NextFree(m_LifeGaugePool);
}

StateIconNotifier* PlayEffector::GetStateIconNotifier() {
    return NextFree(m_StateIconNotifierPool);
}

void PlayEffector::ShowEnemyDamage(const Vec3& pos, int damage, DamageState damageState) {
    if (DamageEffect* number = NextDamageEffect()) number->ShowEnemyDamage(pos, damage, damageState);
    ShowHitEffect(pos);
}

void PlayEffector::ShowPlayerDamage(const Vec3& pos, int damage, DamageState damageState) {
    if (DamageEffect* number = NextDamageEffect()) number->ShowPlayerDamage(pos, damage, damageState);
    ShowHitEffect(pos);
}

void PlayEffector::ShowCure(const Vec3& pos, int cure) {
    if (DamageEffect* number = NextDamageEffect()) number->ShowCure(pos, cure);
    ShowCureEffect(pos);
}

void PlayEffector::ShowHitEffect(const Vec3& pos) {
    if (ParticleEffect* burst = Next(m_HitEffectPool)) burst->Show(pos);
}

void PlayEffector::ShowCureEffect(const Vec3& pos) {
    if (ParticleEffect* burst = Next(m_CureEffectPool)) burst->Show(pos);
}

}  // namespace loam
