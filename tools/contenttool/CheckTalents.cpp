/*
 * Checks the talents in one pass over the rows: their texts and icon, what each type must and must
 * not carry, and that no two stand in one cell. The links made by unlock_id are left to
 * RequireChains.
 */
#include "Check.h"
#include "database/master/DBMHero.h"
#include "database/master/DBMTalent.h"

namespace loam {

void CheckTalents(Checker& checker) {
    using enum DBMTalent::TalentType;
    RequireChains(checker, &DBMTalent::unlock_id);

    std::map<std::pair<int, int>, int> cells;
    for (const auto& talent : checker.Rows<DBMTalent>()) {
        talent.RequireText(talent.name_key, 1);
        talent.RequireText(talent.info_key, talent.IsBuff() ? 0 : 1);
        talent.RequireSprite("skill/" + talent.icon_key);

        const auto type = talent.talentType();
        talent.Require(type == Buff || type == Skill || type == Hero, "tallent_type cannot be {}", talent.tallent_type);
        talent.Require(type != Buff || talent.BuffValue() > 0, "a buff talent must raise a stat");
        talent.Require(type == Skill || talent.unlock_skill_id <= 0, "only a skill talent has an unlock_skill_id");
        // A hero talent needs a hero even when its id is zero; the other types are checked only if
        // they name one.
        if (type == Hero || talent.unlock_hero_id > 0) talent.RequireRow<DBMHero>(talent.unlock_hero_id);

        talent.Require(talent.x >= 1 && talent.y >= 1, "x and y count from 1");
        // emplace keeps the first talent at a cell, so a second one at (2, 3) can name it.
        const auto [cell, isFree] = cells.emplace(std::pair(talent.x, talent.y), talent.talent_id);
        talent.Require(isFree, "it stands where talent {} does", cell->second);
    }
}

}  // namespace loam
