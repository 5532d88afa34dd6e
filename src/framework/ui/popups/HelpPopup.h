// Two pages of help in the current language. A page whose resource is missing stays empty.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UISoundButton.h"

namespace loam {

class HelpPopup : public UIBasePopup {
public:
    static constexpr int PageMax = 1;

    // Starts at the first page.
    void ShowHelp(UIView* parent, Action onClose = {});
    int PageNo() const { return m_PageNo; }
    // Clamped to the pages there are.
    void SetHelpPage(int pageNo);
    void OnChangeLanguage(AppRes::Language language) override;

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, btnPrev, btnNext, lblPage, scrHelp, lblHelp)

protected:
    void Started() override;

private:
    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose, btnPrev, btnNext;
    Handle<Label> lblPage, lblHelp;
    Handle<UIScrollRect> scrHelp;
    int m_PageNo = 0;
};

}  // namespace loam
