// The scene that covers the screen during a switch. It starts to cover in its first frame.
#pragma once

#include "engine/ui/Image.h"
#include "framework/core/SceneLoader.h"
#include "framework/ui/UIView.h"

namespace loam {

class FadeView : public UIView {
public:
    // 0 shows the scene clearly, 1 covers it.
    void SetFade(float fade);

    LOAM_FIELDS(UIView, imgBackground)

protected:
    void OnShowTransition(float t) override;
    void OnHideTransition(float t) override;

private:
    Handle<Image> imgBackground;
};

class FadePresenter : public ScenePresenter<FadePresenter> {
public:
    static constexpr const char* SceneName = "Fade";

    bool IsFadeIn() const { return fadeView && fadeView->IsFadeInNow(); }
    bool IsFadeOut() const { return fadeView && fadeView->IsFadeOutNow(); }
    void StartFadeOut();
    void OnStart() override {}

    LOAM_FIELDS(IScenePresenter, fadeView)

protected:
    void Started() override;

private:
    Handle<FadeView> fadeView;
};

}  // namespace loam
