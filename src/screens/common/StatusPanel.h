// The two attacks and the eight stats of a fighter, one row each. The captions are the layout's.
#pragma once

#include <array>

#include "framework/ui/UICaptionLabelPanel.h"
#include "gamestate/status/BasicStatus.h"

namespace loam {

class StatusPanel : public UIPanel {
public:
    static constexpr int StatCount = 8;
    // Life, STR, VIT, INT, MEN, AGI, DEX and LUK.
    using Stats = std::array<int, StatCount>;

    static Stats ToStats(const BasicStatus& status);
    // A value, an arrow and what the value would become.
    static std::string FormatLvToUp(const std::string& now, const std::string& next);

    // In the order of Stats.
    std::array<UICaptionLabelPanel*, StatCount> StatRows() const;

    void SetAttacks(int physical, int magical);
    void SetStatus(const BasicStatus& status);
    void SetPreview(const BasicStatus& now, const BasicStatus& next);

    LOAM_FIELDS(UIPanel, pnlAttackPhysical, pnlAttackMagical, pnlLife, pnlSTR, pnlVIT, pnlINT, pnlMEN, pnlAGI, pnlDEX,
                pnlLUK)

private:
    Handle<UICaptionLabelPanel> pnlAttackPhysical, pnlAttackMagical;
    Handle<UICaptionLabelPanel> pnlLife, pnlSTR, pnlVIT, pnlINT, pnlMEN, pnlAGI, pnlDEX, pnlLUK;
};

}  // namespace loam
