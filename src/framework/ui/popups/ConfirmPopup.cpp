/*
 * Serves as a yes/no question or as a plain message with one button. Both go through Open, which
 * resets the answer, arranges the parts and shows the popup as modal. A question's callback reads
 * m_DoneAction when the popup closes.
 */
#include "framework/ui/popups/ConfirmPopup.h"

#include "framework/ui/UIHelpers.h"

namespace loam {

LOAM_REGISTER(ConfirmPopup);

void ConfirmPopup::Started() {
    SetupAnswer(*this, *btnYes, m_DoneAction, DoneAction::Yes);
    SetupAnswer(*this, *btnNo, m_DoneAction, DoneAction::No);
    SetupAnswer(*this, *btnOk, m_DoneAction, DoneAction::Yes);
}

void ConfirmPopup::ShowConfirm(UIView* parent, std::string message, std::function<void(DoneAction)> onClose) {
    Open(parent, std::move(message), true, [this, onClose = std::move(onClose)] {
        if (onClose) onClose(m_DoneAction);
    });
}

void ConfirmPopup::ShowMessage(UIView* parent, std::string message, Action onClose, Heading heading) {
    Open(parent, std::move(message), false, std::move(onClose), std::move(heading));
}

void ConfirmPopup::Open(UIView* parent, std::string message, bool isQuestion, Action onClose, Heading heading) {
    // The callback of a running hide reads m_DoneAction, so it must run before the reset below, or
    // a Yes would arrive as No.
    FinishHide();
    // Closing without an answer therefore counts as No.
    m_DoneAction = DoneAction::No;
    const bool hasHeading = !heading.caption.empty();
    // The parameter hides the member of the same name, hence `this->`.
    this->heading->SetActive(hasHeading);
    // Over another popup the guide would stand on that popup's buttons, so the question comes without it there.
    const bool overPopup = dynamic_cast<UIBasePopup*>(parent) != nullptr;
    guide->SetActive(!hasHeading && !overPopup);
    if (hasHeading) {
        lblCaption->SetText(std::move(heading.caption));
        imgPicture->SetSprite(heading.picture);
        imgPicture->GetObject().SetActive(heading.picture != nullptr);
    }
    lblMessage->SetText(std::move(message));
    btnYes->SetVisible(isQuestion);
    btnNo->SetVisible(isQuestion);
    btnOk->SetVisible(!isQuestion);
    ShowModal(parent, std::move(onClose));
}

}  // namespace loam
