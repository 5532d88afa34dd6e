/*
 * Places the hole, the frame and a looping hand over the board, and keeps them there as the
 * board's mapping to the canvas changes. ShowAt stores the board points and the mapping, and
 * Follow maps them again on each late tick, calling Place only when something has moved.
 */
#include "screens/play/TutorialMaskPanel.h"

#include "framework/core/GameSettings.h"

namespace loam {

LOAM_REGISTER(TutorialMaskPanel);

void TutorialMaskPanel::ShowAt(const Vec3& posFrame, const Vec3& posMask, ToCanvas toCanvas) {
    Show();
    m_PosFrame = posFrame;
    m_PosMask = posMask;
    m_ToCanvas = std::move(toCanvas);
    // Makes Follow place everything anew, even when the points are unchanged.
    m_SeqHand.Kill();
    Follow();
}

void TutorialMaskPanel::Follow() {
    if (!m_ToCanvas) return;
    const Vec3 from = m_ToCanvas(m_PosMask) + m_OffsetBlock, to = m_ToCanvas(m_PosFrame) + m_OffsetBlock;
    // Without this check the hand would start over on every tick and never reach the frame.
    if (m_SeqHand.IsActive() && from == m_PlacedFrom && to == m_PlacedTo) return;
    Place(from, to);
}

void TutorialMaskPanel::Place(const Vec3& from, const Vec3& to) {
    m_PlacedFrom = from;
    m_PlacedTo = to;
    imgUnmask->SetLocalPosition(from);
    imgFrame->SetLocalPosition(to);

    const auto placeHand = [this](const Vec3& position) { imgHand->SetLocalPosition(position); };
    const GameSettings& settings = GameSettings::InstanceOrDefault();
    placeHand(from);
    m_SeqHand.Kill();
    m_SeqHand =
        Sequence(*this)
            .AppendCallback([=] { placeHand(from); })
            .AppendInterval(settings.TimeTutorialHandRest)
            .Append(TweenValue(*this, from, to, settings.TimeTutorialHandMove, placeHand).SetEase(Ease::InOutQuad))
            .AppendInterval(settings.TimeTutorialHandRest)
            .SetLoops(Forever)
            .Unscaled();
}

}  // namespace loam
