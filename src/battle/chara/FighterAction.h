// What hero, guards and enemies share: their numbers come from a status record, which may be handed over before or
// after the character's first frame. Life, equipment and AI are taken from the first record only.
#pragma once

#include "battle/chara/CharaCore.h"

namespace loam {

class AllyStatus;

class FighterAction : public CharaAction {
public:
    bool IsInitializeByStatus() const { return m_IsInitializeByStatus; }

    // All 0 without a record.
    int AttackPhysical() const override { return StatOf(&ICharacterStatus::AttackPhysical); }
    int AttackMagical() const override { return StatOf(&ICharacterStatus::AttackMagical); }
    int DefensePhysical() const override { return StatOf(&ICharacterStatus::DefensePhysical); }
    int DefenseMagical() const override { return StatOf(&ICharacterStatus::DefenseMagical); }

    void OnInit(CharaCore& core) override;

protected:
    // Does nothing until there are both a record and a core.
    void InitializeOnce();
    virtual void InitializeByStatus() {}
    virtual int ScaleStat(int baseStat) const { return baseStat; }
    // An id without a template changes nothing.
    void SetCharacterAIById(int aiId);

private:
    int StatOf(int (ICharacterStatus::*stat)() const) const;

    bool m_IsInitializeByStatus = false;
};

// The hero and the guards: they keep a post, and get up again after a fall.
class AllyAction : public FighterAction {
public:
    Vec3 positionTarget() const override { return m_BasePosition; }
    void SetBasePosition(const Vec3& pos) { m_BasePosition = pos; }

    int ComboAttackCount() const override;
    int MultiShotCount() const override;
    void OnHitDamage(const Vec3& posHit, int damage, DamageState damageState) override;

protected:
    virtual const AllyStatus* allyStatus() const = 0;
    // "Down" has begun to play.
    virtual void OnDown() = 0;
    // Gets up, and then has its whole life again.
    void Recover(Action onComplete = {});

private:
    Vec3 m_BasePosition{0};
};

}  // namespace loam
