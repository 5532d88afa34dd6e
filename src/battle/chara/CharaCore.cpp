/*
 * Joins a fighter's parts and carries hits, bad states and fades between them. Started wires
 * health and condition to the action before the game master learns of the character. Each tick
 * runs the conditions first, and the action only if the character is not bound. An attack is
 * rolled in RollHit, may be changed by the attacker, and ends in HitDamage, which takes the life
 * and handles a death.
 */
#include "battle/chara/CharaCore.h"

#include "battle/chara/EnemyAction.h"
#include "battle/control/GameMaster.h"
#include "battle/weapons/HitAttacker.h"
#include "framework/util/Saturate.h"

namespace loam {

LOAM_REGISTER(CharaCore);

void CharaCore::Started() {
    if (m_CharaRenderer) m_CharaRenderer->PickupRendererMaterials();
    // Drops states that were added before the start, while no tick handler was wired.
    if (m_CharaCondition) m_CharaCondition->Clear();
    if (CharaAction* action = m_CharaAction) {
        action->OnInit(*this);
        if (CharaHealth* health = m_CharaHealth) {
            health->onChangeLife.Set(*action, [action, health](CharaHealth::HealthState state, int value) {
                action->OnChangeLife(*health, state, value);
            });
            health->onHitDamage.Set(*action, std::bind_front(&CharaAction::OnHitDamage, action));
        }
        if (m_CharaCondition)
            m_CharaCondition->onTickBadState.Set(*action, std::bind_front(&CharaAction::OnTickBadState, action));
    }
    // Comes last, so the character is fully wired when the master gets it.
    if (GameMaster* master = GameMaster::Current()) master->ActivateChara(*this);
}

void CharaCore::Tick() {
    const float deltaTime = Time::Delta();
    if (CharaCondition* condition = m_CharaCondition) {
        condition->OnUpdate(deltaTime, [this](BadState state) {
            // Undoes the pause set below. The action then runs again in this same tick, since the
            // state no longer counts as present.
            if (state == BadState::Bind) SetAnimationPaused(false);
            if (m_CharaAction) m_CharaAction->OnEndBadState(state);
        });
        // While bound, the action is not updated at all, so its AI rests and the time of its
        // target stands still.
        if (condition->IsBadState_Paralysis()) return SetAnimationPaused(true);
    }
    if (m_CharaAction) m_CharaAction->OnUpdate(deltaTime);
}

void CharaCore::Destroyed() {
    if (GameMaster* master = GameMaster::Current()) master->DeactivateChara(*this);
    if (m_CharaHealth) m_CharaHealth->ReleaseLifeGauge();
}

void CharaCore::SetAnimationPaused(bool isPaused) {
    const MountAction* mount = m_CharaAction ? m_CharaAction->mountAction() : nullptr;
    // The cast gives both entries one type, which the braced list needs. The mount is paused along
    // with its rider.
    for (CustomAnimator* animator :
         {static_cast<CustomAnimator*>(charaAnimator()), mount ? mount->mountAnimator() : nullptr})
        if (animator) isPaused ? animator->Pause() : animator->Resume();
}

void CharaCore::SetRight(bool isRight) {
    if (m_CharaAnimator) m_CharaAnimator->SetRight(isRight);
}

bool CharaCore::IsBossOrElite() const {
    const auto* enemy = ActionAs<EnemyAction>();
    return enemy && (enemy->IsBoss() || enemy->IsElite());
}

// Needs an action, which HitAttack checks. Defense comes first, then the buff, then the rolls.
// Physical hits alone can miss or be critical, and a miss is decided before a critical is drawn.
Hit CharaCore::RollHit(const HitAttacker& hitAttacker) const {
    const CharaAction& defender = *m_CharaAction;
    const int power = hitAttacker.AttackPow();
    Hit hit{hitAttacker.IsPhysical() ? defender.GetDamagePhysical(power) : defender.GetDamageMagic(power)};
    if (const float rate = hitAttacker.DamageBuffRate(); rate > 0) {
        const auto base = static_cast<float>(hit.damage);
        // A base of 30 with a rate of 50 gives 30 + 15 = 45. The sum is taken to 64 bits before
        // Saturate brings it back to the damage type.
        hit = {Saturate(static_cast<std::int64_t>(base + rate * base / 100)), DamageState::ExtendDamage};
    }
    if (!hitAttacker.IsPhysical()) return hit;
    if (defender.IsEvasion(hitAttacker.StatusAGI(), hitAttacker.StatusLUK())) return {0, DamageState::Miss};
    // Builds on the buffed damage, and its state replaces ExtendDamage.
    if (defender.IsCritical(hitAttacker.StatusDEX(), hitAttacker.StatusLUK()))
        return {PercentOf(hit.damage, DamageRateCritical), DamageState::Critical};
    return hit;
}

int CharaCore::HitAttack(const HitAttacker& hitAttacker, const Vec3& posHit) {
    if (!m_CharaAction) return 0;
    Hit hit = RollHit(hitAttacker);
    // A miss carries 0 damage and skips this step. Otherwise the attacker's answer replaces both
    // damage and state.
    if (hit.damage >= 1) hit = hitAttacker.OnExtendAttack(*this, hit.damage, hit.state);
    return HitDamage(hit.damage, posHit, hit.state);
}

int CharaCore::HitDamage(int damage, const Vec3& posHit, DamageState damageState) {
    if (!m_CharaHealth) return 0;
    if (m_CharaAction && m_CharaAction->IsInvulnerable()) {
        // The health is still called with 0, so it learns of the miss.
        damage = 0;
        damageState = DamageState::Miss;
    }
    const bool wasAlive = IsAlive();
    const int dealt = m_CharaHealth->HitDamage(damage, posHit, damageState);
    // Comparing before and after makes the steps below run only for the hit that kills, not for
    // later hits on a fallen body. Actions and states are cleared before onDying, so its listeners
    // find the character at rest.
    if (wasAlive && !IsAlive()) {
        if (m_CharaAction) m_CharaAction->CancelActions();
        if (m_CharaCondition) m_CharaCondition->Clear();
        onDying(*this);
    }
    return dealt;
}

int CharaCore::HitDamage(int damage, DamageState damageState) {
    return HitDamage(damage, GetObject().Position(), damageState);
}

void CharaCore::HitDamageByPercent(int percent) {
    if (!IsActiveAndAlive()) return;
    // A maximum of 200 at 5 percent loses 10. A share below 1 does nothing.
    if (const int damage = PercentOf(m_CharaHealth->LifeMax(), percent); damage >= 1) HitDamage(damage);
}

void CharaCore::ApplyBadState(BadState state, float time, float span, int percent) {
    if (!IsActiveAndAlive() || !m_CharaCondition) return;
    m_CharaCondition->AddBadCondition(state, time, span, percent);
    // Told also when a running state only gains time.
    if (m_CharaAction) m_CharaAction->OnStartBadState(state, percent);
}

void CharaCore::SetAlpha(float alpha) {
    if (m_CharaRenderer) m_CharaRenderer->SetAlphaBlend(alpha);
    if (Renderer* shadow = m_CharaAction ? m_CharaAction->shadowRenderer() : nullptr) shadow->SetAlpha(alpha);
}

Tween CharaCore::StartFade(float from, float to, float time) {
    // An earlier fade has to end first, or two tweens would write different alphas to the same
    // renderers.
    m_SeqFade.Kill();
    SetAlpha(from);
    m_SeqFade = TweenValue(*this, from, to, time, [this](float alpha) { SetAlpha(alpha); });
    return m_SeqFade.SetEase(Ease::Linear).Unscaled();
}

void CharaCore::FadeIn(float time) {
    if (!m_CharaRenderer) return;
    // Hidden for the length of the fade and shown again on completion.
    if (m_CharaAction) m_CharaAction->HideEquipment();
    StartFade(0, 1, time).OnComplete([this] {
        if (m_CharaAction) m_CharaAction->ShowEquipment();
    });
}

void CharaCore::Erase(bool isKeepAction, float time) {
    // With nothing to fade, the object goes at once and the time is ignored.
    if (!m_CharaRenderer) return GetObject().Destroy();
    if (!isKeepAction && m_CharaAnimator) m_CharaAnimator->PlayIdleIf();
    // Its AI rests from now on, and would leave the dust rising.
    if (ParticleSystem* dust = m_CharaAction ? m_CharaAction->smokeEffect() : nullptr) dust->Stop();
    StartFade(1, 0, time).OnComplete([this] { GetObject().Destroy(); });
}

}  // namespace loam
