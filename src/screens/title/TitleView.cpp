#include "screens/title/TitleView.h"

#include "engine/render/BuildAhead.h"
#include "engine/ui/Canvas.h"
#include "gamestate/models/AppModel.h"

namespace loam {

LOAM_REGISTER(LogoSplashPanel);
LOAM_REGISTER(TitleView);

void LogoSplashPanel::PlayAnimation(Action onComplete) {
    // The splash paints little for three seconds: time enough for the driver to build what every later screen draws
    // with, which on a first start would otherwise hold up the first frames of each.
    BuildAhead::Request();
    Show();
    imgVelquorLogo->SetColor(Color().WithAlpha(0));
    Cover(true);
    const auto fade = [](auto& target, float to) {
        return TweenAlpha(target, to, TimeFadeDuration).SetEase(Ease::Linear);
    };
    m_SeqLogo.Kill();
    m_SeqLogo = Sequence(*this)
                    .AppendInterval(TimeFadeDuration)
                    .Append(fade(*imgVelquorLogo, 1))
                    .AppendInterval(TimeShowLogoDuration)
                    .Append(fade(*imgVelquorLogo, 0))
                    .AppendCallback([this] { Cover(false); })
                    .Append(fade(*this, 0))
                    .OnComplete([this, onComplete] {
                        onComplete();
                        Hide();
                    });
}

void LogoSplashPanel::Cover(bool isCovering) {
    if (auto* canvas = GetObject().Get<Canvas>()) canvas->SetCover(isCovering ? GetObject().Get<Image>() : nullptr);
}

void TitleView::Started() {
    UIBaseView::Started();
    lblAppVersion->SetText(AppModel::VersionString());
    pnlLogoSplash->PlayAnimation([this] { onCompleteSplash(); });
}

}  // namespace loam
