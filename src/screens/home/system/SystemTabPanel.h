// The System page: five buttons, each of which only raises its event.
#pragma once

#include "framework/ui/UIPanel.h"
#include "framework/ui/UISoundButton.h"

namespace loam {

class SystemTabPanel : public UIAlphaPanel {
public:
    Event<> onShowCharaStock, onShowDevPage, onShowConfig, onShowHelp, onShowPrivacy;

    LOAM_FIELDS(UIAlphaPanel, btnCharaStock, btnDevPage, btnConfig, btnHelp, btnPrivacy)

protected:
    void Started() override;

private:
    Handle<UISoundButton> btnCharaStock, btnDevPage, btnConfig, btnHelp, btnPrivacy;
};

}  // namespace loam
