// Tells how a stage is won before its battle starts. A tap anywhere closes it, once the prompt is showing.
#pragma once

#include "framework/ui/BlinkPanel.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UICaptionLabelPanel.h"
#include "framework/ui/UIClickablePanel.h"

namespace loam {

class ConditionPopup : public UIBasePopup {
public:
    void ShowCondition(UIView* parent, std::string conditions, Action onClose);

    LOAM_FIELDS(UIBasePopup, pnlClickable, pnlCondition, pnlTap)

protected:
    void Started() override;
    void OnShowed() override;

private:
    Handle<UIClickablePanel> pnlClickable;
    Handle<UICaptionLabelPanel> pnlCondition;
    Handle<BlinkPanel> pnlTap;
};

}  // namespace loam
