// Tells how a stage is won before its battle starts. A tap anywhere closes it, once the prompt is showing.
#pragma once

#include "framework/ui/UICaptionLabelPanel.h"
#include "screens/common/TapPopup.h"

namespace loam {

class ConditionPopup : public TapPopup {
public:
    void ShowCondition(UIView* parent, std::string conditions, Action onClose);

    LOAM_FIELDS(TapPopup, pnlCondition)

protected:
    void OnShowed() override;

private:
    Handle<UICaptionLabelPanel> pnlCondition;
};

}  // namespace loam
