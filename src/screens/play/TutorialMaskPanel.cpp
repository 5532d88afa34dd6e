#include "screens/play/TutorialMaskPanel.h"

namespace loam {
namespace {

constexpr float TimeHandRest = 0.4f, TimeHandMove = 0.6f;

}  // namespace

LOAM_REGISTER(TutorialMaskPanel);

void TutorialMaskPanel::ShowAt(const Vec3& posFrame, const Vec3& posMask, ToCanvas toCanvas) {
    Show();
    m_PosFrame = posFrame;
    m_PosMask = posMask;
    m_ToCanvas = std::move(toCanvas);
    m_SeqHand.Kill();
    Follow();
}

void TutorialMaskPanel::Follow() {
    if (!m_ToCanvas) return;
    const Vec3 from = m_ToCanvas(m_PosMask) + m_OffsetBlock, to = m_ToCanvas(m_PosFrame) + m_OffsetBlock;
    if (m_SeqHand.IsActive() && from == m_PlacedFrom && to == m_PlacedTo) return;
    Place(from, to);
}

void TutorialMaskPanel::Place(const Vec3& from, const Vec3& to) {
    m_PlacedFrom = from;
    m_PlacedTo = to;
    imgUnmask->SetLocalPosition(from);
    imgFrame->SetLocalPosition(to);

    const auto placeHand = [this](const Vec3& position) { imgHand->SetLocalPosition(position); };
    placeHand(from);
    m_SeqHand.Kill();
    m_SeqHand = Sequence(*this)
                    .AppendCallback([=] { placeHand(from); })
                    .AppendInterval(TimeHandRest)
                    .Append(TweenValue(*this, from, to, TimeHandMove, placeHand).SetEase(Ease::InOutQuad))
                    .AppendInterval(TimeHandRest)
                    .SetLoops(Forever)
                    .Unscaled();
}

}  // namespace loam
