// A question with Yes and No, or a message with OK.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UISoundButton.h"

namespace loam {

class ConfirmPopup : public UIBasePopup {
public:
    enum class DoneAction { No, Yes };

    // Any close but by the Yes button answers No.
    void ShowConfirm(UIView* parent, std::string message, std::function<void(DoneAction)> onClose = {});
    void ShowMessage(UIView* parent, std::string message, Action onClose = {});

    LOAM_FIELDS(UIBasePopup, lblMessage, btnNo, btnYes, btnOk)

protected:
    void Started() override;

private:
    void Open(UIView* parent, std::string message, bool isQuestion, Action onClose);

    Handle<Label> lblMessage;
    Handle<UISoundButton> btnNo, btnYes, btnOk;
    DoneAction m_DoneAction = DoneAction::No;
};

}  // namespace loam
