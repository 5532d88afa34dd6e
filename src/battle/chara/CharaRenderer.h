// A character's pictures, with the flat overlay colour that blinks when it is hit.
#pragma once

#include "battle/chara/ModelRenderer.h"
#include "engine/tween/Tween.h"

namespace loam {

class CharaRenderer : public ModelRenderer {
public:
    // Half a blink, and a whole one.
    static constexpr float TimeBlink = 0.05f, TimeBlinkInLoop = 0.1f;
    static constexpr int CountBlink = 2;
    static constexpr Color ColorNormal{}, ColorHit{}, ColorHitRed{0.8f, 0.2f, 0.3f, 1};

    static int TimeToBlinkCount(float time) { return static_cast<int>(time / TimeBlinkInLoop); }

    // A blink that is still running is brought to its end first.
    void BlinkHit(const Color& colorHit = ColorHit, int countBlink = CountBlink, Action onComplete = {});
    void BlinkHitRed(int countBlink = CountBlink, Action onComplete = {}, bool isUnscaledTime = false);
    void SetOverlayColor(const Color& color, float alpha);
    void UnsetOverlay() { SetOverlayColor(ColorNormal, 0); }
    // How far a pale blink covers the figure's colours, from 0 to 1; a deep one covers it whole.
    void SetPaleBlend(float share) { SetMaterialFloat("_PaleBlend", share); }

private:
    Tween m_SeqBlink;
};

}  // namespace loam
