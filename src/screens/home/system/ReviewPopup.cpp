/*
 * Leads the player to a review by the store or by a web page, and reports on closing whether that
 * way was taken. The answer is set before Hide on both paths, because the close callback reads it.
 */
#include "screens/home/system/ReviewPopup.h"

#include "framework/core/AppManager.h"
#include "framework/ui/UIHelpers.h"
#include "screens/common/BrowserNotice.h"

namespace loam {

LOAM_REGISTER(ReviewPopup);

void ReviewPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
    btnReview->onClick.Add(*this, [this] { StartReview(); });
}

void ReviewPopup::ShowReview(UIView* parent, std::function<void(ReviewAction)> onClose) {
    FinishHide();
    m_ReviewAction = ReviewAction::None;
    ShowModal(parent, [this, onClose = std::move(onClose)] { onClose(m_ReviewAction); });
}

// Without a store the review is written on the configured page, which the browser opens.
void ReviewPopup::StartReview() {
    if (!AppManager::HasReviewStore()) {
        TellLinkOpening(AppManager::ShowReviewPage());
        m_ReviewAction = ReviewAction::Review;
        Hide();
        return;
    }
    // The store answers later through the callback, so the popup is locked meanwhile and hides
    // only then.
    Lock();
    AppManager::ShowReview(Bind(*this, [this] {
        m_ReviewAction = ReviewAction::Review;
        Hide();
    }));
}

}  // namespace loam
