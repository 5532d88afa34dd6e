// Curves from (0, 0) to (1, 1).
#pragma once

namespace loam {

enum class Ease {
    Linear,
    // Stays at 0 until the end.
    Step,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    OutElastic,
};

float Evaluate(Ease ease, float t);

}  // namespace loam
