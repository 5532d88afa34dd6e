// What a finished stage earned. Gold and experience are already scaled by the stars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/master/RewardInfo.h"
#include "gamestate/status/Member.h"

namespace loam {

struct MemberResult {
    std::shared_ptr<Member> member;
    int exp = 0;
    // The guard's experience before the gain.
    int nowExp = 0;

    bool operator==(const MemberResult&) const = default;
};

struct ResultInfo {
    static constexpr float Star3Threshold = 0.8f;
    static constexpr float Star2Threshold = 0.6f;
    static constexpr int MaxStars = 3;

    // The fraction of its life that the hero had left.
    float HeroLife = 0;
    int CountStars = 0;
    // Granted after a win, shown as lost after a defeat.
    std::vector<RewardInfo> rewards;
    std::vector<MemberResult> memberResults;
    int gold = 0;
    int exp = 0;

    bool IsFailed() const { return CountStars <= 0; }
    bool IsExcellent() const { return CountStars >= MaxStars; }
    bool IsExistLostReward() const { return !rewards.empty(); }

    static int CalcStars(float life);
    static int StarToPercent(int star);
    static int CalcByStar(int star, int value);
    static std::string GetStarText(int star);

    bool operator==(const ResultInfo&) const = default;
};

}  // namespace loam
