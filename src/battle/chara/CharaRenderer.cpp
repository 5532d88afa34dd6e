/*
 * Blinks the figure by switching its overlay on and off through material values, with one sequence
 * at a time.
 */
#include "battle/chara/CharaRenderer.h"

namespace loam {

LOAM_REGISTER(CharaRenderer);

void CharaRenderer::BlinkHit(const Color& colorHit, int countBlink, Action onComplete) {
    if (renderers().empty()) return;
    // Ends the earlier blink first, so that two sequences do not fight over the overlay.
    m_SeqBlink.Complete();
    // Each loop holds two intervals of 0.05 s, so a count of 2 lasts 0.2 s.
    m_SeqBlink = Sequence(*this)
                     .AppendCallback([this, colorHit] { SetOverlayColor(colorHit, 1); })
                     .AppendInterval(TimeBlink)
                     .AppendCallback([this, colorHit] { SetOverlayColor(colorHit, 0); })
                     .AppendInterval(TimeBlink)
                     .SetLoops(countBlink)
                     .OnComplete([this, onComplete = std::move(onComplete)] {
                         UnsetOverlay();
                         if (onComplete) onComplete();
                     });
}

void CharaRenderer::BlinkHitRed(int countBlink, Action onComplete, bool isUnscaledTime) {
    BlinkHit(ColorHitRed, countBlink, std::move(onComplete));
    // Set afterwards, because BlinkHit builds a new sequence.
    m_SeqBlink.Unscaled(isUnscaledTime);
}

void CharaRenderer::SetOverlayColor(const Color& color, float alpha) {
    SetMaterialColor("_Overlay", color);
    SetMaterialFloat("_Blend", alpha);
}

}  // namespace loam
