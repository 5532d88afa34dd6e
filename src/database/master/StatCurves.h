// The columns that guards and enemies share. Each pair is a value at level 1 and at level 99, joined by a straight
// line in single precision that levels outside that range extend.
#pragma once

namespace loam {

struct StatCurves {
    static constexpr int LevelMin = 1, LevelMax = 99;
    static constexpr float LevelGap = 98;

    static float LerpLv(float min, float max, int lv) {
        return min + (max - min) * (static_cast<float>(lv - 1) / LevelGap);
    }
    static int LerpLv(int min, int max, int lv) {
        return static_cast<int>(LerpLv(static_cast<float>(min), static_cast<float>(max), lv));
    }

    int life_min = 0, life_max = 0;
    int str_min = 0, str_max = 0;
    int vit_min = 0, vit_max = 0;
    int int_min = 0, int_max = 0;
    int men_min = 0, men_max = 0;
    int agi_min = 0, agi_max = 0;
    int dex_min = 0, dex_max = 0;
    int luk_min = 0, luk_max = 0;
    float action_range = 0, attack_range = 0, shot_range = 0;
    float move_min = 0, move_max = 0;
    bool operator==(const StatCurves&) const = default;

    int GetLife(int lv) const { return LerpLv(life_min, life_max, lv); }
    int GetSTR(int lv) const { return LerpLv(str_min, str_max, lv); }
    int GetVIT(int lv) const { return LerpLv(vit_min, vit_max, lv); }
    int GetINT(int lv) const { return LerpLv(int_min, int_max, lv); }
    int GetMEN(int lv) const { return LerpLv(men_min, men_max, lv); }
    int GetAGI(int lv) const { return LerpLv(agi_min, agi_max, lv); }
    int GetDEX(int lv) const { return LerpLv(dex_min, dex_max, lv); }
    int GetLUK(int lv) const { return LerpLv(luk_min, luk_max, lv); }
    float GetMove(int lv) const { return LerpLv(move_min, move_max, lv); }
};

}  // namespace loam
