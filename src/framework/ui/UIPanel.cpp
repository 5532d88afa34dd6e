/*
 * Looks the AlphaGroup up on each call; without one, alpha reads as 1 and setting it does nothing.
 */
#include "framework/ui/UIPanel.h"

namespace loam {

LOAM_REGISTER(UIPanel);
LOAM_REGISTER(UIAlphaPanel);

float UIAlphaPanel::Alpha() const {
    const AlphaGroup* group = CanvasGroup();
    return group ? group->Alpha() : 1;
}

void UIAlphaPanel::SetAlpha(float alpha) {
    if (AlphaGroup* group = CanvasGroup()) group->SetAlpha(alpha);
}

}  // namespace loam
