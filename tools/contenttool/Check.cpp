/*
 * Runs the checks of all subjects over the resources of a running Engine and gathers their faults
 * in one list. For a whole project it packs first, starts an Engine on the result and then checks,
 * so that a packing fault and the content's faults are reported together.
 */
#include "Check.h"

#include "Pack.h"
#include "database/core/DBCacheMaster.h"
#include "engine/Engine.h"
#include "engine/resources/Resources.h"

namespace loam {

std::vector<std::string> CheckContent() {
    Checker checker;
    // Each check has a RequireLoads of its own, so one that throws does not keep the later ones
    // from running.
    for (const auto check : {CheckCharacters, CheckFighters, CheckSkills, CheckTalents, CheckAreas, CheckUnits,
                             CheckRewards, CheckTexts, CheckScripts, CheckResources})
        Place(checker, "assets").RequireLoads([&] { check(checker); });
    return checker.Faults();
}

std::vector<std::string> CheckProject(const fs::path& project, const fs::path& resources) {
    std::optional<std::string> packFault;
    try {
        Pack(project, resources);
    } catch (const ContentError& error) {
        packFault = error.what();
    }

    const Engine engine({.resourceFolder = resources});
    // Packing stops at the first faulty table, so the others' faults are looked for in the sources.
    if (packFault)
        for (const fs::path& file : Packer(project, resources).Sources("assets/master", ".json"))
            Resources::Overlay(std::string(DBMasterTable::DBMPath) + file.stem().string(), Packer::Read(file));

    std::vector<std::string> faults = CheckContent();
    // The packing fault may be one that the checks find again with less text before it, so it is
    // compared by its ending and added only if none matches. The lambda reads packFault, so it may
    // run only when that is set.
    const auto isPackFault = [&](const std::string& fault) { return packFault->ends_with(fault); };
    if (packFault && std::ranges::none_of(faults, isPackFault)) faults.insert(faults.begin(), *packFault);
    return faults;
}

// Zero and negative weights fail as well: 10 and 250 pass, 0, 5 and 15 do not.
void RequireWeight(const Place& place, std::string_view field, int weight) {
    place.Require(weight > 0 && weight % 10 == 0, "{} is {}, but weights are written in tens", field, weight);
}

}  // namespace loam
