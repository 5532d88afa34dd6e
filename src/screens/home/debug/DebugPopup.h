// A developer's popup, which nothing in the game opens. It hands out gold, gems, experience, guards and items through
// the models itself, saves nothing, and reports whether it changed anything. A held button repeats, ten times as
// strongly every five seconds up to MaxHoldScale.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "screens/common/IconPanelButton.h"

namespace loam {

class DebugPopup : public UIBasePopup {
public:
    static constexpr int GoldStep = 100, GemStep = 10, ExpStep = 10;
    static constexpr int MaxAddExp = 999'999, MaxHoldScale = 1'000'000;

    void ShowDebug(UIView* parent, std::function<void(bool isChanged)> onClose = {});

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, btnGoldAdd, btnGoldSub, lblGold, btnGemAdd, btnGemSub, lblGem,
                btnExpAdd, btnExpSub, lblExp, btnExpDone, btnCharacterBase, btnItemBase, scrCharacters, scrItems)

protected:
    void Started() override;

private:
    // Gives `add` the step at a tap, and the step times the hold scale while the button is held.
    void SetupRepeat(UIButton& button, int step, std::function<void(int)> add);
    void SetupCharacters();
    void SetupItems();
    void AddGold(int gold);
    void AddGem(int gem);
    void AddExp(int exp);
    void ShowNumbers();

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose, btnGoldAdd, btnGoldSub, btnGemAdd, btnGemSub, btnExpAdd, btnExpSub, btnExpDone;
    Handle<Label> lblGold, lblGem, lblExp;
    Handle<IconPanelButton> btnCharacterBase, btnItemBase;
    Handle<UIScrollRect> scrCharacters, scrItems;

    std::vector<Handle<IconPanelButton>> m_ChracterButtons, m_ItemButtons;
    int m_AddExp = 0;
    bool m_IsChanged = false;
};

}  // namespace loam
