// The game's logo, shown over the home screen when that is entered from the title scene. It runs in unscaled time.
#pragma once

#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "framework/ui/BlinkPanel.h"
#include "framework/ui/UIClickablePanel.h"

namespace loam {

class TitlePanel : public UIClickablePanel {
public:
    static constexpr float TimeLogo = 0.3f, TimeFadeOut = 1;

    // Flies the logo in, waits for a tap, fades out, and calls back when the panel has gone.
    void ShowTitle(Action onComplete);

    LOAM_FIELDS(UIClickablePanel, lblAppVersion, pnlTapToPlay, word)

private:
    // One word of the logo, which may be made of several panels.
    struct Word {
        std::vector<Handle<UIAlphaPanel>> panels;
        Vec3 from{0}, to{0};
        LOAM_RECORD_FIELDS(panels, from, to)
    };

    void PlayReadyTitle(Action onComplete);
    void PlayFadeOut(Action onComplete);
    void OnTap(Action onComplete);

    Handle<Label> lblAppVersion;
    Handle<BlinkPanel> pnlTapToPlay;
    std::vector<Word> word;
    bool m_IsReadyToTap = false;
    Tween m_SeqLogo, m_SeqFadeOut;
};

}  // namespace loam
