// The numbers of one fighter. Nothing is cached: every value follows the rows and buffs as they are when it is read.
#pragma once

#include "gamestate/status/BasicStatus.h"
#include "gamestate/status/Hit.h"

namespace loam {

class ICharacterStatus {
public:
    virtual ~ICharacterStatus() = default;

    virtual BasicStatus Status() const = 0;
    int LifeMax() const { return Status().Life; }
    int StatusSTR() const { return Status().STR; }
    int StatusVIT() const { return Status().VIT; }
    int StatusINT() const { return Status().INT; }
    int StatusMEN() const { return Status().MEN; }
    int StatusAGI() const { return Status().AGI; }
    int StatusDEX() const { return Status().DEX; }
    int StatusLUK() const { return Status().LUK; }

    int AttackPhysical() const { return Status().AttackPhysical(); }
    int AttackMagical() const { return Status().AttackMagical(); }
    int DefensePhysical() const { return GetDefense(Status().DefensePhysical()); }
    int DefenseMagical() const { return GetDefense(Status().DefenseMagical()); }

    virtual float MoveSpeed() const = 0;
    virtual float AttackRange() const = 0;
    virtual float ShootRange() const = 0;
    virtual float SearchRange() const = 0;

    // Called for every hit that the fighter lands. The result replaces the damage and its state.
    virtual Hit OnExtendAttack(IHitTarget& /*target*/, int damage, DamageState state) const { return {damage, state}; }

protected:
    // A defence value after the buffs and debuffs of the battle.
    virtual int GetDefense(int defense) const { return defense; }
};

}  // namespace loam
