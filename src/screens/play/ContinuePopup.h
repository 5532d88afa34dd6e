// The offer to go on after the hero has fallen: free, for an advert or for gems. Any close but by a button answers No.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UISoundButton.h"

namespace loam {

class ContinuePopup : public UIBasePopup {
public:
    enum class DoneAction { No, Yes, AdView, GemUse };
    using OnClose = std::function<void(DoneAction)>;

    void ShowContinue(UIView* parent, OnClose onClose);
    void ShowAdContinue(UIView* parent, OnClose onClose);
    void ShowGemContinue(UIView* parent, int gem, OnClose onClose);

    LOAM_FIELDS(UIBasePopup, lblMessage, btnNo, btnYes, btnAdView, btnGemUse)

protected:
    void Started() override;

private:
    void ShowCommon(UIView* parent, DoneAction offer, std::string message, OnClose onClose);

    Handle<Label> lblMessage;
    Handle<UISoundButton> btnNo, btnYes, btnAdView;
    Handle<UILabelButton> btnGemUse;
    DoneAction m_DoneAction = DoneAction::No;
};

}  // namespace loam
