// The play stage's pools of gauges, badges, numbers and bursts (template "Prefabs/Effects/PlayEffector"). They are made
// with it and go with it, so that play creates none. A missing template makes its operations do nothing.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "battle/effects/DamageEffect.h"
#include "battle/effects/InGameUI.h"
#include "battle/effects/ParticleEffect.h"
#include "framework/util/GenericPool.h"

namespace loam {

class PlayEffector : public Component {
public:
    static constexpr int CountInGameUI = 100, CountDamageEffectPool = 20, CountHitEffectPool = 20,
                         CountCureEffectPool = 20;
    // A figure whose hit body stands taller than this, an elite's or a boss's, begins its numbers at the top of its
    // pictures as they are drawn, and the numbers of the smaller figures at its knees keep by their own heads and off
    // its face.
    static constexpr float TallBody = 1.5f;
    // How long after a number over a target begins the target's further hits of its kind add to it, in seconds.
    static constexpr float SumFor = 0.25f;
    // The part of the pool kept for targets that show no number, as one over this.
    static constexpr int KeptFree = 4;

    // A free one, or null when all are taken.
    LifeGauge* GetLifeGauge();
    StateIconNotifier* GetStateIconNotifier();

    // Each takes a number and a burst that are not showing, or the next of their pools when all are. The `target` is
    // what was hit or cured. While a number of the same kind over it began less than SumFor ago, that number adds the
    // new value where it stands, with the stronger state, and goes on rising and fading as it began: so a target
    // under a hail of hits shows a number for each short spell of blows, each over its head and gone after its
    // second, rather than one total that grows for as long as the blows go on. While every number of the pool is
    // showing but a KeptFree-th part of the pool, a hit adds to the target's youngest number that still shows, however
    // old, and leaves the copies that are free to the targets that show none, so the pool suffices for the busiest
    // battle. While its last burst still plays, that burst restarts at the new place. Without a target each takes a
    // number and a burst of its own. A number that shows, or shows again, begins over its target's head and takes the
    // nearest place of its fan where it stays clear of the other numbers and of the figures' faces while it rises, or
    // covers a little of them rather than go far, so that the numbers over a crowd can be read and each reads as its
    // target's. None of this touches the battle.
    void ShowEnemyDamage(const Vec3& pos, int damage, DamageState damageState = DamageState::None,
                         const Object* target = nullptr);
    void ShowPlayerDamage(const Vec3& pos, int damage, DamageState damageState = DamageState::None,
                          const Object* target = nullptr);
    void ShowCure(const Vec3& pos, int cure, const Object* target = nullptr);
    void ShowHitEffect(const Vec3& pos, const Object* target = nullptr);
    void ShowCureEffect(const Vec3& pos, const Object* target = nullptr);
    // What one of its numbers shows over, or showed over last; null for what it has not shown or showed without a
    // target.
    const Object* TargetOf(const DamageEffect& number) const;
    // Asked at each number shown: the height on the screen, as a share of it from the bottom, that numbers stay
    // below, or none. The play screen answers with the lower edge of the counters over the top of the field.
    void SetNumbersCeiling(std::function<std::optional<float>()> ceiling) { m_NumbersCeiling = std::move(ceiling); }

    LOAM_FIELDS(Component, m_LifeGauge, m_StateIconNotifier, m_DamageEffect, m_HitEffect, m_CureEffect)

private:
    enum class NumberKind { EnemyDamage, PlayerDamage, Cure };
    // What a copy of a pool shows over, by its place in the pool.
    struct ShownNumber {
        Handle<DamageEffect> number;
        Handle<const Object> target;
        NumberKind kind{};
    };
    struct ShownBurst {
        Handle<ParticleEffect> burst;
        Handle<const Object> target;
    };

    void Created() override { SetupPools(); }
    void SetupPools();
    // Filled again at each call.
    const std::vector<const DamageEffect*>& ShownNumbers() const;
    // The boxes on the screen of the faces of the figures in the battle, kept to spare allocations.
    const std::vector<Rect>& FacesNow();
    void ShowNumber(NumberKind kind, const Vec3& pos, int value, DamageState damageState, const Object* target);
    static void ShowBurst(GenericPool<ParticleEffect>& pool, std::vector<ShownBurst>& shown, const Vec3& pos,
                          const Object* target);

    Handle<LifeGauge> m_LifeGauge;
    Handle<StateIconNotifier> m_StateIconNotifier;
    Handle<DamageEffect> m_DamageEffect;
    Handle<ParticleEffect> m_HitEffect, m_CureEffect;

    GenericPool<LifeGauge> m_LifeGaugePool;
    GenericPool<StateIconNotifier> m_StateIconNotifierPool;
    GenericPool<DamageEffect> m_DamageEffectPool;
    GenericPool<ParticleEffect> m_HitEffectPool, m_CureEffectPool;
    std::vector<ShownNumber> m_ShownNumbers;
    mutable std::vector<const DamageEffect*> m_ShownNow;
    std::vector<ShownBurst> m_ShownHits, m_ShownCures;
    // Numbers shown, which sets where the next stands.
    int m_DamageTurn = 0;
    std::vector<Rect> m_Faces;
    std::function<std::optional<float>()> m_NumbersCeiling;
};

}  // namespace loam
