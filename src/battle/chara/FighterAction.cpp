/*
 * Turns a status record into a fighter's numbers and starting state, and gives allies their fall
 * and recovery. Record and core may come in either order: OnInit and the subclasses' setters both
 * call InitializeOnce, and the call that first finds both does the work. Attack and defence are
 * read from the record at each call, while life is copied once.
 */
#include "battle/chara/FighterAction.h"

#include "battle/control/GameMaster.h"
#include "framework/core/ResManager.h"
#include "gamestate/status/AllyStatus.h"

namespace loam {

int FighterAction::StatOf(int (ICharacterStatus::*stat)() const) const {
    const auto status = charaStatus();
    return status ? ScaleStat(std::invoke(stat, *status)) : 0;
}

void FighterAction::OnInit(CharaCore& core) {
    CharaAction::OnInit(core);
    InitializeOnce();
}

void FighterAction::InitializeOnce() {
    const auto status = charaStatus();
    if (m_IsInitializeByStatus || !status || !charaCore()) return;
    // Set before the hook runs, so that a call back into this method does nothing.
    m_IsInitializeByStatus = true;
    // Life does not pass through ScaleStat, so a guard's rank does not raise it.
    if (CharaHealth* health = charaCore()->charaHealth()) health->SetLife(status->LifeMax(), status->LifeMax());
    InitializeByStatus();
}

void FighterAction::SetCharacterAIById(int aiId) {
    if (const auto* prefab = ResManager::Instance().GetCharaAI<CharaAI>(aiId)) SetCharacterAI(*prefab);
}

int AllyAction::ComboAttackCount() const {
    return allyStatus() ? allyStatus()->ComboAttackCount() : 0;
}

int AllyAction::MultiShotCount() const {
    return allyStatus() ? allyStatus()->MultiShotCount() : 0;
}

void AllyAction::OnHitDamage(const Vec3& posHit, int damage, DamageState damageState) {
    if (const GameMaster* master = GameMaster::Current())
        master->ShowPlayerDamage(GetObject(), posHit, damage, damageState);
    if (!charaCore()->IsAlive()) {
        if (CharaAnimator* animator = GetAnimator()) animator->PlayIfFade(CharaAnimator::StateDown, 0.1f);
        OnDown();
    } else if (CharaRenderer* renderer = charaCore()->charaRenderer()) {
        renderer->BlinkHitRed();
    }
}

void AllyAction::Recover(Action onComplete) {
    const auto restore = [this, onComplete = std::move(onComplete)] {
        // Getting up has changed the idle clip's speed.
        if (CharaAnimator* animator = GetAnimator()) animator->PlayIdle();
        // RecoverLife is needed here, since CureLife would refuse a character with no life left.
        // The core is checked because this may run later, once the getting-up animation is over.
        if (CharaHealth* health = charaCore() ? charaCore()->charaHealth() : nullptr)
            health->RecoverLife(health->LifeMax());
        if (onComplete) onComplete();
    };
    if (CharaAnimator* animator = GetAnimator())
        animator->PlayRecover(Bind(*this, restore));
    else
        restore();
}

}  // namespace loam
