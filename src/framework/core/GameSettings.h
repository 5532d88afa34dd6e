// The authored colours, the trap damage and the motion that screens and effects add of their own. The values here are
// only defaults: assets/settings/GameSettings.xml replaces them, and gives every member. The motion has no default of
// its own, so that nothing of it is tuned in code.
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

    // The mark of the stage that can be played now swells to this scale and back, taking this long each way.
    float FocusPulseScale = 0;
    float TimeFocusPulse = 0;
    // Today's check mark on the login calendar lands from this scale.
    float StampFromScale = 0;
    float TimeStamp = 0;
    // The tiles of several rewards spring up one after another, all of them starting within TimeRewardsPopAll.
    float TimeRewardsPopAll = 0;
    float TimeRewardPop = 0;
    // The hand of the board's first lesson rests, glides from the held cell to the framed one, rests, and starts over.
    float TimeTutorialHandRest = 0;
    float TimeTutorialHandMove = 0;
    // A damage number's shift within its object for each turn of a round, in shares of its spread across and up.
    // Each lies clear of the one before and of most of the next few.
    std::vector<Vec2> DamageSpreadPlaces;
    // Real seconds after which a loot-box draw shows its result, wherever the walking guard has got to.
    float LongestLootBoxWalk = 0;

    LOAM_RECORD_FIELDS(UIColorOK, UIColorNG, UIColorNormal, UIColorLocked, UIColorPopupBG, UIColorStatUp,
                       UIColorStatDown, ColorRarityNone, ColorRarityCommon, ColorRarityUncommon, ColorRarityRare,
                       ColorRarityEpic, ColorRarityLegendary, ColorSkillKinds, TrapDamagePercent, ColorRanks,
                       FocusPulseScale, TimeFocusPulse, StampFromScale, TimeStamp, TimeRewardsPopAll, TimeRewardPop,
                       TimeTutorialHandRest, TimeTutorialHandMove, DamageSpreadPlaces, LongestLootBoxWalk)
};

}  // namespace loam
