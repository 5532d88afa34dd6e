/*
 * Writes a fighter's stats into the rows of a panel, as plain values or as a change from one value
 * to another. ToStats and StatRows are paired by index, so both must keep the same order. The rows
 * are used without a check, so the layout has to supply each of them.
 */
#include "screens/common/StatusPanel.h"

#include "framework/core/AppRes.h"

namespace loam {

LOAM_REGISTER(StatusPanel);

StatusPanel::Stats StatusPanel::ToStats(const BasicStatus& status) {
    // EquipmentButton also relies on this order to name an item's best bonus.
    return {status.Life, status.STR, status.VIT, status.INT, status.MEN, status.AGI, status.DEX, status.LUK};
}

std::string StatusPanel::FormatLvToUp(const std::string& now, const std::string& next) {
    return now + " " + AppRes::ToTag(AppRes::Emoji::rarrow_black) + " " + next;
}

std::array<UICaptionLabelPanel*, StatusPanel::StatCount> StatusPanel::StatRows() const {
    return {pnlLife, pnlSTR, pnlVIT, pnlINT, pnlMEN, pnlAGI, pnlDEX, pnlLUK};
}

// Separate from SetStatus, so attacks worked out elsewhere can be shown without touching the eight
// stats.
void StatusPanel::SetAttacks(int physical, int magical) {
    pnlAttackPhysical->SetLabel(AppRes::ToNumber(physical));
    pnlAttackMagical->SetLabel(AppRes::ToNumber(magical));
}

void StatusPanel::SetStatus(const BasicStatus& status) {
    SetAttacks(status.AttackPhysical(), status.AttackMagical());
    for (int i = 0; i < StatCount; ++i) StatRows()[i]->SetLabel(AppRes::ToNumber(ToStats(status)[i]));
}

void StatusPanel::SetPreview(const BasicStatus& now, const BasicStatus& next) {
    // A stat going from 12 to 15 reads as 12, the arrow, 15; one that does not change still shows
    // both values.
    const auto change = [](int from, int to) { return FormatLvToUp(AppRes::ToNumber(from), AppRes::ToNumber(to)); };
    pnlAttackPhysical->SetLabel(change(now.AttackPhysical(), next.AttackPhysical()));
    pnlAttackMagical->SetLabel(change(now.AttackMagical(), next.AttackMagical()));
    for (int i = 0; i < StatCount; ++i) StatRows()[i]->SetLabel(change(ToStats(now)[i], ToStats(next)[i]));
}

}  // namespace loam
