/*
 * Rates a stage by the life left and scales earnings by the stars.
 */
#include "gamestate/info/ResultInfo.h"

#include "framework/util/Saturate.h"

namespace loam {

int ResultInfo::CalcStars(float life) {
    if (life <= 0) return 0;
    // Both thresholds are inclusive, and any life above 0 earns at least one star.
    if (life >= Star3Threshold) return 3;
    return life >= Star2Threshold ? 2 : 1;
}

int ResultInfo::StarToPercent(int star) {
    switch (star) {
        case 1: return 100;
        case 2: return 120;
        case 3: return 150;
        // A defeat's 0 stars land here and earn half.
        default: return 50;
    }
}

int ResultInfo::CalcByStar(int star, int value) {
    return PercentOf(value, StarToPercent(star));
}

std::string ResultInfo::GetStarText(int star) {
    std::string text;
    for (int i = 0; i < MaxStars; ++i) text += i < star ? "\u2606" : "\u2605";
    return text;
}

}  // namespace loam
