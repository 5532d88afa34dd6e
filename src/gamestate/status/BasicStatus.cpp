/*
 * Derives attack and defence from the basic stats and combines two sets of stats field by field.
 * Scaling and adding share Combine and differ just in the function that they pass to it.
 */
#include "gamestate/status/BasicStatus.h"

#include <array>

#include "framework/util/Saturate.h"

namespace loam {

namespace {

// A stat left out of this list would keep the left operand's value in every sum and scaling.
constexpr std::array Stats{&BasicStatus::Life, &BasicStatus::STR, &BasicStatus::VIT, &BasicStatus::INT,
                           &BasicStatus::MEN,  &BasicStatus::AGI, &BasicStatus::DEX, &BasicStatus::LUK};

BasicStatus Combine(BasicStatus a, const BasicStatus& b, int (*combine)(int, int)) {
    for (const auto stat : Stats) a.*stat = combine(a.*stat, b.*stat);
    return a;
}

}  // namespace

int BasicStatus::AttackPhysical() const {
    // The second stat counts half, and integer division drops the odd point: STR 10 and DEX 5 give
    // 12.
    return SaturatingAdd(STR, DEX / 2);
}

int BasicStatus::AttackMagical() const {
    return SaturatingAdd(INT, MEN / 2);
}

int BasicStatus::DefensePhysical() const {
    return SaturatingAdd(VIT, AGI / 2);
}

int BasicStatus::DefenseMagical() const {
    return SaturatingAdd(MEN, INT / 2);
}

BasicStatus BasicStatus::ScaledBy(const BasicStatus& percents) const {
    return Combine(*this, percents, PercentOf);
}

BasicStatus BasicStatus::operator+(const BasicStatus& other) const {
    return Combine(*this, other, SaturatingAdd);
}

}  // namespace loam
