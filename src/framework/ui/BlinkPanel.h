// The prompt that asks for a tap. It moves in unscaled time, and each of its motions ends the other.
#pragma once

#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIPanel.h"

namespace loam {

class BlinkPanel : public UIAlphaPanel {
public:
    Label* GetLabel() const { return m_Label; }
    // Shows the panel and pulses it without end.
    void PlayTapBlink();
    // Flickers briefly and ends opaque.
    void PlayTapFlash(Action onComplete = {});

    LOAM_FIELDS(UIAlphaPanel, m_Label)

private:
    Tween FadeIn(float from, float seconds);

    Handle<Label> m_Label;
    Tween m_Blink;
};

}  // namespace loam
