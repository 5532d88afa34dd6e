/*
 * Builds the default ColorRanks: a transparent entry 0, then the five rarity colours three times,
 * 16 in all, so entry 7 is uncommon again.
 */
#include "framework/core/GameSettings.h"

namespace loam {

GameSettings::GameSettings() : ColorRanks{Color().WithAlpha(0)} {
    for (int cycle = 0; cycle < 3; ++cycle)
        ColorRanks.insert(ColorRanks.end(), {ColorRarityCommon, ColorRarityUncommon, ColorRarityRare, ColorRarityEpic,
                                             ColorRarityLegendary});
}

}  // namespace loam
