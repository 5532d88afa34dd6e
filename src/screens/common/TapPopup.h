// A popup without buttons. Its prompt blinks once it has opened, and only from then on does a tap anywhere close it.
#pragma once

#include "framework/ui/BlinkPanel.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"

namespace loam {

class TapPopup : public UIBasePopup {
public:
    LOAM_FIELDS(UIBasePopup, pnlClickable, pnlTap)

protected:
    void Started() override;
    void OnPrepare() override { pnlTap->Hide(); }
    void OnShowed() override;

private:
    Handle<UIClickablePanel> pnlClickable;
    Handle<BlinkPanel> pnlTap;
};

}  // namespace loam
