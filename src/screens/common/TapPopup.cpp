/*
 * The prompt's own visibility gates the taps: the tap that closes hides it first, so further taps
 * during the closing do nothing.
 */
#include "screens/common/TapPopup.h"

#include "framework/core/AppAudio.h"

namespace loam {

void TapPopup::Started() {
    pnlClickable->onClick.Add(*this, [this] {
        if (!pnlTap->IsVisible()) return;
        pnlTap->Hide();
        AppRes::Play(AppRes::Sound::Decide);
        Hide();
    });
}

void TapPopup::OnShowed() {
    pnlTap->PlayTapBlink();
    UIBasePopup::OnShowed();
}

}  // namespace loam
