// The skills offered in battle.
#pragma once

#include <array>

#include "database/core/DBCacheMaster.h"
#include "engine/core/Math.h"

namespace loam {

struct DBMSkill {
    static constexpr std::string_view TableName = "dbm_skill";

    // The skills that fill up the choice of three when the party offers fewer.
    static constexpr int ComplementSkillID1 = 1, ComplementSkillID2 = 2, ComplementSkillID3 = 3;
    static constexpr std::array ComplementSkillIDs = {ComplementSkillID1, ComplementSkillID2, ComplementSkillID3};

    enum class SkillType {
        DamagePlus = 1,
        CoolTimeDown,
        UnitRankUp,
        HeroCureLife,
        HeroDefUp,
        EnemySlowMove,
        EnemyDefDown,
        PhysDamage,
        MagiDamage,
        AttackDebuff,
        DeathAttack,
        DamageOverTime,
        RandomRankUp,
        ComboAttack,
        MultiShot,
        EarnGold
    };

    int skill_id = 0;
    std::string name_key, info_key, icon_key;
    int skill_kind = 0, skill_type = 0, skill_rank = 0;
    // The bullet of a periodic attack.
    int prefab_id = 0;
    // How often the skill may be chosen in one battle, or 0 for no limit.
    int limit = 0;
    // What these mean depends on the type.
    int ival1 = 0, ival2 = 0;
    float fval1 = 0, fval2 = 0;
    LOAM_JSON_FIELDS(DBMSkill, skill_id, name_key, info_key, icon_key, skill_kind, skill_type, skill_rank, prefab_id,
                     limit, ival1, ival2, fval1, fval2)

    int ToKey() const { return skill_id; }
    SkillType skillType() const { return static_cast<SkillType>(skill_type); }
    int percent() const { return ival1; }
    float timeVal() const { return fval1; }
    bool IsComplement() const;
    Color ToSkillColor() const;
};
using DBMSkillCache = DBCacheMaster<DBMSkill>;

}  // namespace loam
