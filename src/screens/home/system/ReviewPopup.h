// Asks for a review in the store. It answers Review also when the store had nothing to show.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UISoundButton.h"

namespace loam {

class ReviewPopup : public UIBasePopup {
public:
    enum class ReviewAction { None, Review };

    void ShowReview(UIView* parent, std::function<void(ReviewAction)> onClose);

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, btnReview)

protected:
    void Started() override;

private:
    void StartReview();

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose, btnReview;
    ReviewAction m_ReviewAction = ReviewAction::None;
};

}  // namespace loam
