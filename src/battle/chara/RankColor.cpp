/*
 * Picks a colour from the settings' list by rank and kind.
 */
#include "battle/chara/RankColor.h"

#include "framework/core/GameSettings.h"

namespace loam {

Color RankColor(int rank, int kind) {
    constexpr int KindColors = 6;
    const std::vector<Color>& colors = GameSettings::InstanceOrDefault().ColorRanks;
    if (colors.empty()) return Color().WithAlpha(0);
    int index = std::max(rank - 1, 0);
    // At kind 2, rank 2 keeps index 1, rank 3 moves from 2 to 3, and rank 6 wraps from 5 to 0.
    if (index > 0 && index % KindColors >= kind) index += rank % KindColors - index % KindColors;
    return colors[index % colors.size()];
}

}  // namespace loam
