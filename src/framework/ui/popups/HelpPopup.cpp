/*
 * Shows the help one page at a time: ShowHelp, both buttons and a change of language all go
 * through SetHelpPage, which keeps the page in range and refreshes the text, the page label and
 * the buttons together.
 */
#include "framework/ui/popups/HelpPopup.h"

#include "engine/resources/Resources.h"
#include "framework/core/AppText.h"
#include "framework/ui/UIHelpers.h"

namespace loam {

LOAM_REGISTER(HelpPopup);

void HelpPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
    btnPrev->onClick.Add(*this, [this] { SetHelpPage(m_PageNo - 1); });
    btnNext->onClick.Add(*this, [this] { SetHelpPage(m_PageNo + 1); });
}

void HelpPopup::ShowHelp(UIView* parent, Action onClose) {
    SetHelpPage(0);
    ShowModal(parent, std::move(onClose));
}

void HelpPopup::SetHelpPage(int pageNo) {
    m_PageNo = std::clamp(pageNo, 0, PageMax);
    const auto& pages = AppRes::PathHelpTexts[static_cast<int>(AppText::Instance().language())];
    lblHelp->SetText(Resources::Read(pages[m_PageNo]).value_or(""));
    scrHelp->ScrollToTop();
    // Pages count from 0 inside and from 1 on the label, so with PageMax at 1 the first page reads
    // 1 of 2.
    lblPage->SetText(AppRes::ToFormat(AppRes::Str::format_val_max, m_PageNo + 1, PageMax + 1));
    btnPrev->SetInteractable(m_PageNo > 0);
    btnNext->SetInteractable(m_PageNo < PageMax);
}

void HelpPopup::OnChangeLanguage(AppRes::Language) {
    if (IsVisible()) SetHelpPage(m_PageNo);
}

}  // namespace loam
