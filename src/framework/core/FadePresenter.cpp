/*
 * Drives the cover's "_Fade" value from the transitions of its view. The presenter begins the show
 * transition as soon as it starts and reports its own loading as complete; StartFadeOut later
 * begins the hide transition.
 */
#include "framework/core/FadePresenter.h"

#include <numbers>

#include "engine/ui/Canvas.h"

namespace loam {

LOAM_REGISTER(FadeView);
LOAM_REGISTER(FadePresenter);

namespace {

constexpr float SLerpRad = std::numbers::pi_v<float> / 2;

}  // namespace

void FadeView::SetFade(float fade) {
    if (!imgBackground) return;
    imgBackground->GetMaterial().SetFloat("_Fade", Clamp01(fade));
    // Closed, the cover is solid, and what lies under it need not be painted.
    if (Canvas* canvas = GetObject().GetInParents<Canvas>())
        canvas->SetCover(fade >= 1 && imgBackground->GetColor().a >= 1 ? imgBackground.Get() : nullptr);
}

// This is one minus the hide curve, so at the same t the two add up to 1: t = 0.5 gives 0.29 here
// and 0.71 there.
void FadeView::OnShowTransition(float t) {
    SetFade(1 - std::sin(t * SLerpRad));
}

void FadeView::OnHideTransition(float t) {
    SetFade(std::sin(t * SLerpRad));
}

void FadePresenter::Started() {
    if (fadeView) {
        fadeView->SetVisible(false);
        fadeView->Show();
        fadeView->Unlock();
    }
    SetLoadProgress(1);
}

// A fade-out that is already running is left alone, so repeated calls do not restart it.
void FadePresenter::StartFadeOut() {
    if (fadeView && !fadeView->IsFadeOutNow()) fadeView->Hide();
}

}  // namespace loam
