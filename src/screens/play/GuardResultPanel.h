// One guard's row of a stage's result. The number counts all of its saved experience, and the gauge only the way to
// the next level; the level itself is raised in Camp. Beside the level stands what the stage gave, all of which is
// saved, also once the gauge is full.
#pragma once

#include "framework/ui/UICaptionLabelPanel.h"
#include "gamestate/info/ResultInfo.h"

namespace loam {

class GuardResultPanel : public UIPanel {
public:
    // Shows the guard as it was before the gain.
    void SetUnitResult(MemberResult result);
    // Counts from there through that many times the gain.
    void CountUpExp(int rate = 1);
    const MemberResult& memberResult() const { return m_MemberResult; }

    LOAM_FIELDS(UIPanel, tfUnitLayout, pnlExp, gaugeExp, lblLv, lblGain)

private:
    float ExpFill(int exp) const;

    Handle<Object> tfUnitLayout;
    Handle<UICaptionLabelPanel> pnlExp, lblGain;
    Handle<Image> gaugeExp;
    Handle<Label> lblLv;

    MemberResult m_MemberResult;
    Handle<Object> m_Figure;
    Tween m_SeqExpGauge;
};

}  // namespace loam
