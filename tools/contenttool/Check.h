// Finds the faults of the game's content, which the game itself trusts. Each subject has a file of its own; to add
// one, declare it here and list it in CheckContent. Checker.h has what they report with.
#pragma once

#include <filesystem>

#include "Checker.h"

namespace loam {

// Guards, their levels and rarities, heroes and enemies.
void CheckCharacters(Checker& checker);
void CheckFighters(Checker& checker);
// Skills, and who offers them.
void CheckSkills(Checker& checker);
void CheckTalents(Checker& checker);
// Areas with their stages and enemies.
void CheckAreas(Checker& checker);
// The board's units and the chains of gold and gimmicks.
void CheckUnits(Checker& checker);
// Items, drops, loot boxes, bonuses and quests.
void CheckRewards(Checker& checker);
// The language files and help pages.
void CheckTexts(Checker& checker);
// Scenes, layouts, templates, materials, clips, settings, sounds, and the sprites that code asks for.
void CheckResources(Checker& checker);
// The tutorial's event scripts.
void CheckScripts(Checker& checker);

// Every fault in the running Engine's resources, each as "file: row or line: what is wrong".
std::vector<std::string> CheckContent();
// Packs the project and checks the result. What cannot be packed is a fault too.
std::vector<std::string> CheckProject(const std::filesystem::path& project, const std::filesystem::path& resources);

// A weight of a random pick. These compare with >=, so a last weight of 1 would never be drawn.
void RequireWeight(const Place& place, std::string_view field, int weight);

// Every row's predecessor exists, unless that is 0 or less, and following them never leads back to the row.
template <class T>
void RequireChains(Checker& checker, int T::*predecessor) {
    const auto& rows = checker.Rows<T>();
    for (const Row<T>& row : rows) {
        const T* at = row.*predecessor > 0 ? row.template RequireRow<T>(row.*predecessor) : nullptr;
        for (size_t steps = 0; at && at != &row && steps < rows.size(); ++steps) at = checker.Find<T>(at->*predecessor);
        row.Require(at != &row, "it can never open, because it waits for itself");
    }
}

}  // namespace loam
