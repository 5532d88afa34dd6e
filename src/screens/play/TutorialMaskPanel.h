// Darkens the screen for the first merge and takes its taps, all but for a hole over the block that is to be dragged.
// A frame marks where that block should go, and a hand shows the way.
#pragma once

#include "engine/tween/Tween.h"
#include "framework/ui/UIPanel.h"

namespace loam {

class TutorialMaskPanel : public UIAlphaPanel {
public:
    // Both are points of the canvas.
    void ShowAt(const Vec3& posFrame, const Vec3& posMask);

    LOAM_FIELDS(UIAlphaPanel, imgUnmask, imgFrame, imgHand, m_OffsetBlock)

protected:
    void Disabled() override { m_SeqHand.Kill(); }

private:
    Handle<Object> imgUnmask, imgFrame, imgHand;
    Vec3 m_OffsetBlock{0};
    Tween m_SeqHand;
};

}  // namespace loam
