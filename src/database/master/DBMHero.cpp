/*
 * Groups the hero skills by hero, each group in order of skill id.
 */
#include "database/master/DBMHero.h"

namespace loam {

void DBMHeroSkillCache::OnAfterImport() {
    BuildIndex(&DBMHeroSkill::hero_id, [](const DBMHeroSkill& row) { return row.skill_id; });
}

}  // namespace loam
