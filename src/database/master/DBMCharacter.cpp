/*
 * Gives each rarity its colour from the game settings, and groups the skill rows by character,
 * lowest level first.
 */
#include "database/master/DBMCharacter.h"

#include <tuple>

#include "framework/core/GameSettings.h"

namespace loam {

Color DBMCharacter::RarityToColor(Rarity rarity) {
    const GameSettings& settings = GameSettings::InstanceOrDefault();
    switch (rarity) {
        case Rarity::Common: return settings.ColorRarityCommon;
        case Rarity::Uncommon: return settings.ColorRarityUncommon;
        case Rarity::Rare: return settings.ColorRarityRare;
        case Rarity::Epic: return settings.ColorRarityEpic;
        case Rarity::Legendary: return settings.ColorRarityLegendary;
        // None, Count and numbers cast from a column that match no case end here, so an odd rarity
        // still gets a colour.
        default: return settings.ColorRarityNone;
    }
}

void DBMCharacterSkillCache::OnAfterImport() {
    // The skill_id fixes the order of skills granted at the same level.
    BuildIndex(&DBMCharacterSkill::character_id,
               [](const DBMCharacterSkill& row) { return std::tuple(row.lv, row.skill_id); });
}

}  // namespace loam
