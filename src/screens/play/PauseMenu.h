// The menu that swings in over a paused battle. It takes taps only once it has both faded and swung in, and stays open
// under whatever its choices open.
#pragma once

#include "engine/tween/Tween.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UISoundButton.h"

namespace loam {

class PauseMenu : public UIBasePopup {
public:
    enum class MenuAction { None, Exit, Config, Help };

    // `onClose` runs when the player goes back to the battle.
    void ShowMenu(UIView* parent, Action onClose);

    Event<MenuAction> onMenuSelect;

    LOAM_FIELDS(UIBasePopup, tfMenu, btnBack, btnExit, btnHelp, btnConfig, pnlPause)

protected:
    void Started() override;
    void Disabled() override;
    void OnShowTransition(float t) override;
    void OnShowed() override;
    void OnHideTransition(float t) override;

private:
    bool IsMenuMoving() const { return m_SeqMenu.IsPlaying(); }
    void PlayMenuFade(float angleFrom, float angleTo, Action onComplete);
    void PlayPauseBlink();
    void OnBack();

    Handle<Object> tfMenu;
    Handle<UISoundButton> btnBack, btnExit, btnHelp, btnConfig;
    Handle<UIAlphaPanel> pnlPause;
    Tween m_SeqMenu, m_SeqBlink;
    bool m_IsEndedTransition = false;
};

}  // namespace loam
