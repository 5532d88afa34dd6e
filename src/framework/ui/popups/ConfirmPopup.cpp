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

void ConfirmPopup::ShowMessage(UIView* parent, std::string message, Action onClose) {
    Open(parent, std::move(message), false, std::move(onClose));
}

void ConfirmPopup::Open(UIView* parent, std::string message, bool isQuestion, Action onClose) {
    FinishHide();
    m_DoneAction = DoneAction::No;
    lblMessage->SetText(std::move(message));
    btnYes->SetVisible(isQuestion);
    btnNo->SetVisible(isQuestion);
    btnOk->SetVisible(!isQuestion);
    ShowModal(parent, std::move(onClose));
}

}  // namespace loam
