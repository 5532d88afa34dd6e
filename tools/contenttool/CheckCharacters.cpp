/*
 * Checks the tables of guards, their levels and rarities, heroes and enemies, each row by itself,
 * together with the rows that the game needs from the start. The levels are checked as a series
 * without gaps, and the rarities are then held to the highest level found there. What the
 * characters' templates need is not looked at here.
 */
#include "Check.h"
#include "database/master/DBMCharacter.h"
#include "database/master/DBMEnemy.h"
#include "database/master/DBMHero.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/HeroModel.h"

namespace loam {
namespace {

void CheckGuards(Checker& checker) {
    for (const int id : CharacterModel::StartupCharacterIds) checker.Table<DBMCharacter>().RequireRow<DBMCharacter>(id);
    bool isAnyDrawn = false;
    for (const auto& guard : checker.Rows<DBMCharacter>()) {
        for (const std::string& key : {guard.name_key, guard.info_key, guard.kind_key}) guard.RequireText(key);
        guard.RequireSprite("chara/" + guard.icon_key);
        guard.Require(guard.character_kind >= 1 && guard.character_kind <= DBMCharacter::KindCount,
                      "character_kind cannot be {}", guard.character_kind);
        guard.Require(guard.life_min > 0 && guard.life_max > 0, "it needs some life at every level");
        // A rate of 0 is allowed and keeps the guard out of the boxes. Any other value must be a
        // proper weight, so a negative one is a fault.
        if (guard.lootbox_rate != 0) RequireWeight(guard, "lootbox_rate", guard.lootbox_rate);
        isAnyDrawn |= guard.lootbox_rate > 0;
    }
    checker.Table<DBMCharacter>().Require(isAnyDrawn, "no guard has a lootbox_rate, so the boxes are empty");
}

void CheckLevels(Checker& checker) {
    // The number of rows is the highest level.
    const int levelCap = std::min<int>(checker.Rows<DBMCharacterLv>().size(), DBMCharacter::LevelMax);
    // The count of rows only equals the highest level if there are no gaps. Rows for levels 1, 2
    // and 4 give a cap of 3, and level 3 is reported missing. The loop runs at least once, so an
    // empty table is a fault too.
    for (int lv = 1; lv <= std::max(levelCap, 1); ++lv) checker.Table<DBMCharacterLv>().RequireRow<DBMCharacterLv>(lv);
    // The top level leads nowhere, so it may lack exp. Below it exp must be above 0, while a cost
    // of 0 is allowed.
    for (const auto& level : checker.Rows<DBMCharacterLv>())
        level.Require(level.lv >= levelCap || (level.exp > 0 && level.cost >= 0), "a level needs exp and a cost");

    // Rarities count from 1, so no row is asked for the value 0, and Count itself is only the end
    // of the enum.
    for (int rarity = 1; rarity < static_cast<int>(DBMCharacter::Rarity::Count); ++rarity)
        checker.Table<DBMCharacterRarity>().RequireRow<DBMCharacterRarity>(rarity);
    for (const auto& rarity : checker.Rows<DBMCharacterRarity>()) {
        rarity.RequireEnum<DBMCharacter::Rarity>("rarity", rarity.rarity);
        rarity.Require(rarity.lv_max >= 1 && rarity.lv_max <= levelCap, "lv_max must be from 1 to {}", levelCap);
    }
}

}  // namespace

void CheckCharacters(Checker& checker) {
    CheckGuards(checker);
    CheckLevels(checker);
    checker.Table<DBMHero>().RequireRow<DBMHero>(HeroModel::StartupHeroId);
    for (const auto& hero : checker.Rows<DBMHero>()) {
        hero.RequireText(hero.name_key);
        hero.RequireText(hero.info_key);
        hero.RequireSprite("hero/" + hero.icon_key);
    }
    for (const auto& enemy : checker.Rows<DBMEnemy>()) {
        enemy.RequireText(enemy.name_key);
        enemy.Require(enemy.life_min > 0 && enemy.life_max > 0, "it needs some life at every level");
    }
}

}  // namespace loam
