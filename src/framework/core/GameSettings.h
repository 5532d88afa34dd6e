// The authored colours and the trap damage. The values here are only defaults: assets/settings/GameSettings.xml
// replaces them.
#pragma once

#include <vector>

#include "framework/core/Singleton.h"

namespace loam {

struct GameSettings : SingletonSettings<GameSettings> {
    GameSettings();

    // Affordable or not, and room left or full.
    Color UIColorOK;
    Color UIColorNG = Color::FromBytes(255, 0, 0);
    // Tints of enabled and disabled icons.
    Color UIColorNormal;
    Color UIColorLocked{0.5f, 0.5f, 0.5f};
    Color UIColorPopupBG = Color::FromBytes(0, 0, 0, 80);
    Color UIColorStatUp = Color::FromBytes(0, 0, 204);
    Color UIColorStatDown = Color::FromBytes(204, 0, 0);

    Color ColorRarityNone = Color::FromBytes(168, 148, 138);
    Color ColorRarityCommon = Color::FromBytes(160, 160, 160);
    Color ColorRarityUncommon = Color::FromBytes(0, 180, 132);
    Color ColorRarityRare = Color::FromBytes(0, 132, 180);
    Color ColorRarityEpic = Color::FromBytes(157, 114, 183);
    Color ColorRarityLegendary = Color::FromBytes(255, 174, 44);

    std::vector<Color> ColorSkillKinds = {Color::FromBytes(160, 160, 160), Color::FromBytes(210, 13, 73),
                                          Color::FromBytes(0, 180, 132), Color::FromBytes(7, 109, 147)};
    int TrapDamagePercent = 10;
    // The cloth colours of guards, chosen by block rank.
    std::vector<Color> ColorRanks;

    LOAM_RECORD_FIELDS(UIColorOK, UIColorNG, UIColorNormal, UIColorLocked, UIColorPopupBG, UIColorStatUp,
                       UIColorStatDown, ColorRarityNone, ColorRarityCommon, ColorRarityUncommon, ColorRarityRare,
                       ColorRarityEpic, ColorRarityLegendary, ColorSkillKinds, TrapDamagePercent, ColorRanks)
};

}  // namespace loam
