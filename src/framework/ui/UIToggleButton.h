// An on/off switch. A tap flips it at once, so the handlers of onClick read the new state. Its layout is authored in
// the on position.
#pragma once

#include "framework/core/AppAudio.h"
#include "framework/ui/UIButton.h"

namespace loam {

class UIToggleButton : public UIButton {
public:
    bool IsOn() const { return m_IsToggleOn; }
    // Without sound, event or slide.
    void SetOn(bool isOn);

    void OnPointerClick(PointerEvent& event) override;

    LOAM_FIELDS(UIButton, m_IsToggleOn, m_SoundClick, toggleSwitch, toggleSwitchBase, imgOn, m_MoveRange, m_OffPosition)

protected:
    void Enabled() override;

private:
    // 0 is on and 1 is off.
    void PlaceSwitch(float offPosition);

    bool m_IsToggleOn = true;
    AppRes::Sound m_SoundClick = AppRes::Sound::Select;
    // The knob, and a backing that slides with it.
    Handle<Image> toggleSwitch, toggleSwitchBase;
    // Fades away as the knob leaves the on position.
    Handle<Image> imgOn;
    float m_MoveRange = 50;
    // Where both stand now. It is listed so that a copy knows it too.
    float m_OffPosition = 0;
    RoutineHandle m_Slide;
};

}  // namespace loam
