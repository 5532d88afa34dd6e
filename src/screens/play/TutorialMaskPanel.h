// Darkens the screen for the first merge and takes its taps, all but for a hole over the block that is to be dragged.
// A frame marks where that block should go, and a hand shows the way.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"
#include "framework/ui/UIPanel.h"

namespace loam {

class TutorialMaskPanel : public UIAlphaPanel {
public:
    // Maps a point of the board to the canvas.
    using ToCanvas = std::function<Vec3(const Vec3&)>;

    // Both are points of the board. The hole, the frame and the hand follow them when the screen changes its shape.
    void ShowAt(const Vec3& posFrame, const Vec3& posMask, ToCanvas toCanvas);
    Object* Hole() const { return imgUnmask.Get(); }

    LOAM_FIELDS(UIAlphaPanel, imgUnmask, imgFrame, imgHand, m_OffsetBlock)

protected:
    void LateTick() override { Follow(); }
    void Disabled() override { m_SeqHand.Kill(); }

private:
    void Follow();
    void Place(const Vec3& from, const Vec3& to);

    Handle<Object> imgUnmask, imgFrame, imgHand;
    Vec3 m_OffsetBlock{0};
    // Of the board, and where they were last shown on the canvas.
    Vec3 m_PosFrame{0}, m_PosMask{0}, m_PlacedFrom{0}, m_PlacedTo{0};
    ToCanvas m_ToCanvas;
    Tween m_SeqHand;
};

}  // namespace loam
