/*
 * Turns linear progress into eased progress, mostly through GLM's easing functions, with both ends
 * held at exactly 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <glm/gtx/easing.hpp>

namespace loam {

float Evaluate(Ease ease, float t) {
    // Handled before the switch, so that no curve's rounding can miss an end and GLM gets only
    // values between 0 and 1. Step relies on this to reach 1 at all.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Step: return 0;
        case Ease::InSine: return glm::sineEaseIn(t);
        case Ease::OutSine: return glm::sineEaseOut(t);
        case Ease::InOutSine: return glm::sineEaseInOut(t);
        case Ease::InQuad: return glm::quadraticEaseIn(t);
        case Ease::OutQuad: return glm::quadraticEaseOut(t);
        case Ease::InOutQuad: return glm::quadraticEaseInOut(t);
        case Ease::InCubic: return glm::cubicEaseIn(t);
        case Ease::OutCubic: return glm::cubicEaseOut(t);
        case Ease::InOutCubic: return glm::cubicEaseInOut(t);
        case Ease::InQuart: return glm::quarticEaseIn(t);
        case Ease::OutQuart: return glm::quarticEaseOut(t);
        case Ease::InOutQuart: return glm::quarticEaseInOut(t);
        case Ease::InExpo: return glm::exponentialEaseIn(t);
        case Ease::OutExpo: return glm::exponentialEaseOut(t);
        case Ease::InOutExpo: return glm::exponentialEaseInOut(t);
        // The Back curves leave the range from 0 to 1 on the way, so what they move overshoots.
        case Ease::InBack: return glm::backEaseIn(t);
        case Ease::OutBack: return glm::backEaseOut(t);
        case Ease::InOutBack: return glm::backEaseInOut(t);
        case Ease::InBounce: return glm::bounceEaseIn(t);
        case Ease::OutBounce:
            return glm::bounceEaseOut(t);
            // Built from the halves, since the one in GLM does not meet itself in the middle.
        case Ease::InOutBounce:
            // Both halves give 0.5 at the middle: bounceEaseIn(1) / 2 and (1 + bounceEaseOut(0)) /
            // 2.
            return t < 0.5f ? glm::bounceEaseIn(2 * t) / 2 : (1 + glm::bounceEaseOut(2 * t - 1)) / 2;
        case Ease::OutElastic: return glm::elasticEaseOut(t);
    }
    return t;
}

}  // namespace loam
