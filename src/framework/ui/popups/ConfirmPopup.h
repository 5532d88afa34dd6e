// A question with Yes and No, or a message with OK. A message may come under a heading: a ribbon with its caption and a
// framed picture, in place of the guide who says the others.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UISoundButton.h"

namespace loam {

// A message's ribbon caption, and the picture under it when there is one.
struct MessageHeading {
    std::string caption;
    const Sprite* picture = nullptr;
};

class ConfirmPopup : public UIBasePopup {
public:
    enum class DoneAction { No, Yes };

    using Heading = MessageHeading;

    // Any close but by the Yes button answers No.
    void ShowConfirm(UIView* parent, std::string message, std::function<void(DoneAction)> onClose = {});
    void ShowMessage(UIView* parent, std::string message, Action onClose = {}, Heading heading = {});

    LOAM_FIELDS(UIBasePopup, lblMessage, btnNo, btnYes, btnOk, guide, heading, lblCaption, imgPicture)

protected:
    void Started() override;

private:
    void Open(UIView* parent, std::string message, bool isQuestion, Action onClose, Heading heading = {});

    Handle<Label> lblMessage, lblCaption;
    Handle<Image> imgPicture;
    // Either stands at the top: the guide over a plain message or question, the heading over one that has it.
    Handle<Object> guide, heading;
    Handle<UISoundButton> btnNo, btnYes, btnOk;
    DoneAction m_DoneAction = DoneAction::No;
};

}  // namespace loam
