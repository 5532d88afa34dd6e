// The two questions about one guard: whether it retires, and whether it leaves the stock.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/info/CharaStockInfo.h"
#include "gamestate/ui/IconPanel.h"

namespace loam {

// Declared only, since this header takes a Member by reference and never looks inside it.
class Member;

// Common base of the two questions. It is not registered itself; the derived popups are, and they
// list its fields through their own LOAM_FIELDS.
class GuardConfirmPopup : public UIBasePopup {
public:
    LOAM_FIELDS(UIBasePopup, lblName, imgKindIcon, pnlChara, btnDecide, btnClose, pnlClickable)

protected:
    void Started() override;
    // Resets the answer, fills the shared controls and opens the popup. Callers set their own
    // label beforehand; onClose gets false unless the decide button was used.
    void Ask(UIView* parent, const DBMCharacter& mChara, int rarity, std::function<void(bool isDecided)> onClose);

private:
    Handle<Label> lblName;
    Handle<Image> imgKindIcon;
    Handle<IconPanel> pnlChara;
    Handle<UISoundButton> btnDecide, btnClose;
    Handle<UIClickablePanel> pnlClickable;
    // Valid for one showing: Ask clears it and the close callback reads it.
    bool m_IsDecided = false;
};

class CharaRetirePopup : public GuardConfirmPopup {
public:
    enum class DoneAction { None, Decide };

    // The gold is only displayed here; paying it out is left to whoever receives Decide.
    void ShowRetire(UIView* parent, const Member& member, int gold, std::function<void(DoneAction)> onClose);

    LOAM_FIELDS(GuardConfirmPopup, lblGold)

private:
    Handle<Label> lblGold;
};

class CharaStockConfirmPopup : public GuardConfirmPopup {
public:
    enum class DoneAction { None, Transfer };

    void ShowTransferConfirm(UIView* parent, const CharaStockInfo& stockInfo, std::function<void(DoneAction)> onClose);

    LOAM_FIELDS(GuardConfirmPopup, lblInfo)

private:
    Handle<Label> lblInfo;
};

}  // namespace loam
