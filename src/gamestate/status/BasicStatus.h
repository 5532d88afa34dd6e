// The eight basic stats, and the attack and defence that follow from them. Sums saturate at the limits of an int.
#pragma once

namespace loam {

struct BasicStatus {
    int Life = 0, STR = 0, VIT = 0, INT = 0, MEN = 0, AGI = 0, DEX = 0, LUK = 0;

    // The stats of a character or enemy row at a level.
    static BasicStatus AtLevel(const auto& row, int lv) {
        return {row.GetLife(lv), row.GetSTR(lv), row.GetVIT(lv), row.GetINT(lv),
                row.GetMEN(lv),  row.GetAGI(lv), row.GetDEX(lv), row.GetLUK(lv)};
    }
    // The val_ columns of a talent row.
    static BasicStatus FromValues(const auto& row) {
        return {row.val_life, row.val_str, row.val_vit, row.val_int,
                row.val_men,  row.val_agi, row.val_dex, row.val_luk};
    }

    int AttackPhysical() const;
    int AttackMagical() const;
    int DefensePhysical() const;
    int DefenseMagical() const;

    // Each stat times the matching percentage, truncated.
    BasicStatus ScaledBy(const BasicStatus& percents) const;
    BasicStatus operator+(const BasicStatus& other) const;
    bool operator==(const BasicStatus&) const = default;
};

}  // namespace loam
