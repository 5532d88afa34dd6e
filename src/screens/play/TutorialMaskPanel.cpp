#include "screens/play/TutorialMaskPanel.h"

namespace loam {
namespace {

constexpr float TimeHandRest = 0.4f, TimeHandMove = 0.6f;

}  // namespace

LOAM_REGISTER(TutorialMaskPanel);

void TutorialMaskPanel::ShowAt(const Vec3& posFrame, const Vec3& posMask) {
    Show();
    const Vec3 from = posMask + m_OffsetBlock, to = posFrame + m_OffsetBlock;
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
