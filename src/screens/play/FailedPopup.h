// The result of a lost stage: the experience and gold that are kept, and the drops fading away.
#pragma once

#include "screens/play/EarningsPopup.h"

namespace loam {

class FailedPopup : public EarningsPopup {
public:
    void ShowFailedResult(UIView* parent, const ResultInfo& result, Action onClose);

private:
    void PlayLostRewards(Action onComplete);
};

}  // namespace loam
