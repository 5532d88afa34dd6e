// A balloon with a number between a minus and a plus button. A tap changes the number by one, and a hold repeats for
// as long as its button is held and interactable.
#pragma once

#include "framework/ui/UISoundButton.h"
#include "framework/ui/popups/HintPopup.h"

namespace loam {

class AddSubtractPopup : public HintPopup {
public:
    static constexpr float MaxScale = 100, IntervalScale = 1;

    LOAM_FIELDS(HintPopup, btnMinus, btnPlus, m_CountInKeepAction, m_TimeInputRepeatSpan, m_UseInputRepeat,
                m_UseScaleUpInKeepDown)

protected:
    // For a subclass's SetupEvent.
    void SetupAddSubtranctEvent();
    // Adds to the number, within the subclass's own bounds.
    virtual void OnCalcNumber(int delta) = 0;

    Handle<UISoundButton> btnMinus, btnPlus;

private:
    void SetupButton(Handle<UISoundButton> button, int sign);
    Routine KeepDownCheck(Handle<UISoundButton> button, int sign);

    int m_CountInKeepAction = 1;
    float m_TimeInputRepeatSpan = 0.1f;
    bool m_UseInputRepeat = true;
    // The step doubles for every IntervalScale seconds of repeating, up to MaxScale.
    bool m_UseScaleUpInKeepDown = false;
    RoutineHandle m_KeepDown;
};

}  // namespace loam
