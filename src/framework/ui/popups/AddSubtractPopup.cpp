/*
 * Turns taps and holds on two buttons into signed calls of OnCalcNumber. Both buttons share one
 * repeat routine, so a new hold stops the former.
 */
#include "framework/ui/popups/AddSubtractPopup.h"

namespace loam {

void AddSubtractPopup::SetupAddSubtranctEvent() {
    if (btnMinus) SetupButton(btnMinus, -1);
    if (btnPlus) SetupButton(btnPlus, +1);
}

void AddSubtractPopup::SetupButton(Handle<UISoundButton> button, int sign) {
    button->onClick.Add(*this, [this, sign] { OnCalcNumber(sign); });
    if (!m_UseInputRepeat || m_TimeInputRepeatSpan <= 0) return;
    button->onKeepDown.Add(*this, [this, button, sign] {
        m_KeepDown.Stop();
        m_KeepDown = StartRoutine(KeepDownCheck(button, sign));
    });
}

Routine AddSubtractPopup::KeepDownCheck(Handle<UISoundButton> button, int sign) {
    for (float factor = 1, held = 0;;) {
        co_await RealSeconds(m_TimeInputRepeatSpan);
        // The button may be gone after the wait, so its handle is tested first.
        if (!button || !button->IsKeepDown()) break;
        if (button->IsInteractable())
            OnCalcNumber(sign * static_cast<int>(static_cast<float>(m_CountInKeepAction) * factor));
        held += m_TimeInputRepeatSpan;
        // With a span of 0.5 and a count of 1, the steps run 1, 1, 1, 2, 2, 4, 4. After 64 the
        // factor stops at 100.
        if (m_UseScaleUpInKeepDown && held > IntervalScale) {
            factor = std::min(factor * 2, MaxScale);
            held -= IntervalScale;
        }
    }
}

}  // namespace loam
