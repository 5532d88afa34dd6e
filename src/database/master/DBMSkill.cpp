/*
 * Tells whether a skill belongs to the fill-up set and which colour its kind has.
 */
#include "database/master/DBMSkill.h"

#include "framework/core/GameSettings.h"
#include "framework/util/Extensions.h"

namespace loam {

bool DBMSkill::IsComplement() const {
    return IsContains(ComplementSkillIDs, skill_id);
}

Color DBMSkill::ToSkillColor() const {
    const auto& colors = GameSettings::InstanceOrDefault().ColorSkillKinds;
    // A skill_kind outside the list falls back to entry 0, so the list must have at least one
    // colour.
    return colors.at(IsDefinedAt(colors, skill_kind) ? skill_kind : 0);
}

}  // namespace loam
