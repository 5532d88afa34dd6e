/*
 * Makes one of three offers to continue and reports the answer through a single callback. The
 * public methods differ only in button and message; ShowCommon does the rest, and the buttons
 * share m_DoneAction with it.
 */
#include "screens/play/ContinuePopup.h"

#include "framework/ui/UIHelpers.h"

namespace loam {

using AppRes::Str;

LOAM_REGISTER(ContinuePopup);

void ContinuePopup::Started() {
    SetupAnswer(*this, *btnNo, m_DoneAction, DoneAction::No);
    SetupAnswer(*this, *btnYes, m_DoneAction, DoneAction::Yes);
    SetupAnswer(*this, *btnAdView, m_DoneAction, DoneAction::AdView);
    SetupAnswer(*this, *btnGemUse, m_DoneAction, DoneAction::GemUse);
}

void ContinuePopup::ShowContinue(UIView* parent, OnClose onClose) {
    ShowCommon(parent, DoneAction::Yes, AppRes::ToText(Str::msg_continue), std::move(onClose));
}

void ContinuePopup::ShowAdContinue(UIView* parent, OnClose onClose) {
    ShowCommon(parent, DoneAction::AdView, AppRes::ToText(Str::msg_ad_continue), std::move(onClose));
}

void ContinuePopup::ShowGemContinue(UIView* parent, int gem, OnClose onClose) {
    btnGemUse->GetLabel()->SetText(AppRes::ToFormat(Str::format_x_num, gem));
    ShowCommon(parent, DoneAction::GemUse, AppRes::ToFormat(Str::msg_gem_continue, gem), std::move(onClose));
}

void ContinuePopup::ShowCommon(UIView* parent, DoneAction offer, std::string message, OnClose onClose) {
    // Ends a hide that may still be running before the popup is set up again.
    FinishHide();
    btnYes->SetVisible(offer == DoneAction::Yes);
    btnAdView->SetVisible(offer == DoneAction::AdView);
    btnGemUse->SetVisible(offer == DoneAction::GemUse);
    lblMessage->SetText(std::move(message));
    // Clears the answer of the last showing, so closing without a button counts as No.
    m_DoneAction = DoneAction::No;
    // The answer is read when the popup closes, not when it opens.
    ShowModal(parent, [this, onClose = std::move(onClose)] { onClose(m_DoneAction); });
}

}  // namespace loam
