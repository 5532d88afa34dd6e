/*
 * Plays the title: the logo's words fly in one after another, a prompt blinks, and the first tap
 * after that flashes the prompt, fades the panel and calls the caller back. m_IsReadyToTap
 * separates the stages.
 */
#include "screens/title/TitlePanel.h"

#include "framework/core/AppAudio.h"
#include "gamestate/models/AppModel.h"

namespace loam {

LOAM_REGISTER(TitlePanel);

void TitlePanel::ShowTitle(Action onComplete) {
    Show();
    SetAlpha(1);
    pnlTapToPlay->Hide();
    lblAppVersion->SetText(AppModel::VersionString());
    m_IsReadyToTap = false;
    onClick.Set(*this, [this, onComplete] { OnTap(onComplete); });
    PlayReadyTitle([this] {
        m_IsReadyToTap = true;
        pnlTapToPlay->PlayTapBlink();
    });
}

void TitlePanel::PlayReadyTitle(Action onComplete) {
    m_SeqLogo.Kill();
    m_SeqLogo = Sequence(*this).Unscaled().OnComplete(std::move(onComplete));
    for (const auto& [panels, from, to] : word) {
        m_SeqLogo.AppendCallback([] { AppRes::Play(AppRes::Sound::ItemGet); });
        for (const auto& panel : panels) {
            // Runs while the sequence is being built, so later words are already out of sight when
            // the first one flies.
            panel->GetObject().SetLocalPosition(from);
            panel->SetAlpha(0);
            // Panels of one word join each other, while the next word's callback is appended: two
            // words take 0.6 s.
            m_SeqLogo.Join(TweenLocalPosition(panel->GetObject(), to, TimeLogo).SetEase(Ease::OutCubic))
                .Join(TweenAlpha(*panel, 1, TimeLogo).SetEase(Ease::OutCubic));
        }
    }
}

void TitlePanel::OnTap(Action onComplete) {
    // Reads and clears the flag in one step, so taps during the logo or after the first one do
    // nothing.
    if (!std::exchange(m_IsReadyToTap, false)) return;
    AppRes::Play(AppRes::Sound::Decide);
    pnlTapToPlay->PlayTapFlash([this, onComplete] {
        pnlTapToPlay->Hide();
        PlayFadeOut([this, onComplete] {
            Hide();
            if (onComplete) onComplete();
        });
    });
}

void TitlePanel::PlayFadeOut(Action onComplete) {
    m_SeqFadeOut.Kill();
    m_SeqFadeOut = TweenAlpha(*this, 0, TimeFadeOut).SetEase(Ease::Linear).Unscaled().OnComplete(std::move(onComplete));
}

}  // namespace loam
