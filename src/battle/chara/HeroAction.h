// The hero, whose life is the stage's: the battle controller hears of every change of it, and of its fall once "Down"
// has played. It takes no damage after the stage is completed.
#pragma once

#include "battle/chara/FighterAction.h"

namespace loam {

class Hero;
struct DBMSkill;

class HeroAction : public AllyAction {
public:
    const std::shared_ptr<Hero>& hero() const { return m_Hero; }
    void SetHero(std::shared_ptr<Hero> hero);
    // Gets up over a second of scaled time.
    void ActionRevive(Action onComplete);

    std::shared_ptr<const ICharacterStatus> charaStatus() const override;
    bool IsInvulnerable() const override;
    void OnChangeLife(CharaHealth& health, CharaHealth::HealthState state, int value) override;
    void OnHitDamage(const Vec3& posHit, int damage, DamageState damageState) override;

private:
    const AllyStatus* allyStatus() const override;
    void OnDown() override;
    void OnApplySkill(const DBMSkill& skill);
    void ShowCure(int cure) const;

    std::shared_ptr<Hero> m_Hero;
};

}  // namespace loam
