// The result of a lost stage: the experience and gold that are kept, and the drops fading away. Once the defeat lesson
// has been told, a line above the earn button tells what helps: levelling up at Camp when a guard of the party has the
// experience for it, else merging there, and merging higher on the board before Camp is open.
#pragma once

#include <optional>

#include "screens/play/EarningsPopup.h"

namespace loam {

class FailedPopup : public EarningsPopup {
public:
    void ShowFailedResult(UIView* parent, const ResultInfo& result, Action onClose);

    LOAM_FIELDS(EarningsPopup, tfWindow, slotHintEarn, pnlHintEarn, m_HintRise)

private:
    void SetHint(const ResultInfo& result);
    void PlayLostRewards(Action onComplete);

    Handle<Object> tfWindow, slotHintEarn;
    Handle<UICaptionLabelPanel> pnlHintEarn;
    // How much higher the window stands with the line, which it makes room for.
    float m_HintRise = 0;
    // Where it was authored to stand, taken before the first showing.
    std::optional<Vec2> m_WindowPosition;
};

}  // namespace loam
