// The start scene's picture: the maker's splash, then a backdrop for the popups of the start-up.
#pragma once

#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIView.h"

namespace loam {

class LogoSplashPanel : public UIAlphaPanel {
public:
    static constexpr float TimeFadeDuration = 0.5f, TimeShowLogoDuration = 1;

    // Takes three seconds, and hides the panel after calling back.
    void PlayAnimation(Action onComplete);

    LOAM_FIELDS(UIAlphaPanel, imgVelquorLogo)

private:
    // While the panel is solid, the title beneath it need not be painted.
    void Cover(bool isCovering);

    Handle<Image> imgVelquorLogo;
    Tween m_SeqLogo;
};

class TitleView : public UIBaseView {
public:
    Event<> onCompleteSplash;

    LOAM_FIELDS(UIBaseView, pnlLogoSplash, lblAppVersion)

protected:
    void Started() override;

private:
    Handle<LogoSplashPanel> pnlLogoSplash;
    Handle<Label> lblAppVersion;
};

}  // namespace loam
