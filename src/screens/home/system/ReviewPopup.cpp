#include "screens/home/system/ReviewPopup.h"

#include "framework/core/AppManager.h"
#include "framework/ui/UIHelpers.h"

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

void ReviewPopup::StartReview() {
    Lock();
    AppManager::ShowReview(Bind(*this, [this] {
        m_ReviewAction = ReviewAction::Review;
        Hide();
    }));
}

}  // namespace loam
