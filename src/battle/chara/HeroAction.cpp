/*
 * Links the hero's figure to its status record and to the battle controller. A cure skill arrives
 * through the event that SetHero subscribes to, and goes on to the health component and the cure
 * display. Life changes and the fall are passed to whichever GameMaster is current at that moment,
 * and are dropped when there is none.
 */
#include "battle/chara/HeroAction.h"

#include "battle/control/GameMaster.h"
#include "framework/util/Saturate.h"
#include "gamestate/status/Hero.h"

namespace loam {

LOAM_REGISTER(HeroAction);

void HeroAction::SetHero(std::shared_ptr<Hero> hero) {
    // The old hero's event must let go before the pointer changes, or its skills would still cure
    // this figure. Setting the same hero again therefore leaves one subscription, not two.
    if (m_Hero) m_Hero->onApplySkill.Remove(*this);
    m_Hero = std::move(hero);
    if (m_Hero) m_Hero->onApplySkill.Add(*this, [this](const RowPtr<DBMSkill>& skill) { OnApplySkill(*skill); });
    InitializeOnce();
}

std::shared_ptr<const ICharacterStatus> HeroAction::charaStatus() const {
    return m_Hero;
}

const AllyStatus* HeroAction::allyStatus() const {
    return m_Hero.get();
}

bool HeroAction::IsInvulnerable() const {
    const GameMaster* master = GameMaster::Current();
    return master && master->IsCompleted();
}

void HeroAction::OnChangeLife(CharaHealth& health, CharaHealth::HealthState /*state*/, int /*value*/) {
    if (GameMaster* master = GameMaster::Current()) master->OnChangeHeroLife(health.NormalizedLife());
}

void HeroAction::OnHitDamage(const Vec3& posHit, int damage, DamageState damageState) {
    if (GameMaster::Current()) AllyAction::OnHitDamage(posHit, damage, damageState);
}

void HeroAction::OnDown() {
    const auto report = [this] {
        if (GameMaster* master = GameMaster::Current()) master->OnDyingHero(*charaCore());
    };
    // The fall is reported when the animation ends. Without an animator no such end would come, so
    // the report goes out at once.
    if (CharaAnimator* animator = GetAnimator())
        animator->OnComplete(CharaAnimator::StateDown, Bind(*this, report));
    else
        report();
}

void HeroAction::ActionRevive(Action onComplete) {
    Recover([this, onComplete = std::move(onComplete)] {
        if (charaCore()) ShowCure(charaCore()->CurrentLife());
        if (onComplete) onComplete();
    });
}

void HeroAction::OnApplySkill(const DBMSkill& skill) {
    if (skill.skillType() != DBMSkill::SkillType::HeroCureLife) return;
    // The cure is a share of the maximum life, not of the life left: 25 percent of 200 is 50,
    // however hurt the hero is.
    const int cure = PercentOf(m_Hero->LifeMax(), skill.percent());
    if (CharaHealth* health = charaCore() ? charaCore()->charaHealth() : nullptr) health->CureLife(cure);
    ShowCure(cure);
}

void HeroAction::ShowCure(int cure) const {
    if (const GameMaster* master = GameMaster::Current()) master->ShowCure(GetObject(), positionNow(), cure);
}

}  // namespace loam
