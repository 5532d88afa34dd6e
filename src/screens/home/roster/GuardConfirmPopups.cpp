/*
 * Both questions share one course: the derived popup fills its own label, then Ask fills the
 * common parts and shows the popup. The answer travels as a bool, which each derived popup turns
 * into its own DoneAction.
 */
#include "screens/home/roster/GuardConfirmPopups.h"

#include "framework/core/AppText.h"
#include "framework/ui/UIHelpers.h"
#include "gamestate/status/Member.h"
#include "screens/common/GuardLooks.h"
#include "screens/common/Lesson.h"
#include "screens/common/StatusPanel.h"

namespace loam {

LOAM_REGISTER(CharaRetirePopup);
LOAM_REGISTER(CharaStockConfirmPopup);

void GuardConfirmPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
    // Gives the button the field and the value that a yes stands for; closing by the other
    // controls leaves the field false.
    SetupAnswer(*this, *btnDecide, m_IsDecided, true);
}

void GuardConfirmPopup::Ask(UIView* parent, const DBMCharacter& mChara, int rarity, std::function<void(bool)> onClose) {
    FinishHide();
    // Reset at each showing, as the popup is reused and a yes to the last guard must not count for
    // this one.
    m_IsDecided = false;
    lblName->SetText(AppText::GetStr(mChara.name_key));
    ShowKind(imgKindIcon, mChara);
    ShowPortrait(*pnlChara, mChara, rarity);
    ShowModal(parent, [this, onClose = std::move(onClose)] { onClose(m_IsDecided); });
}

void CharaRetirePopup::ShowRetire(UIView* parent, const Member& member, int gold,
                                  std::function<void(DoneAction)> onClose) {
    lblGold->SetText(AppRes::ToNumber(gold));
    // The wrapper owns the moved callback, which outlives this call and runs only at the close.
    Ask(parent, *member.mCharacter(), member.tCharacter()->rarity,
        [onClose = std::move(onClose)](bool isDecided) { onClose(isDecided ? DoneAction::Decide : DoneAction::None); });
    PlayLesson(*this, TutorialStep::Camp_Retire);
}

void CharaStockConfirmPopup::ShowTransferConfirm(UIView* parent, const CharaStockInfo& stockInfo,
                                                 std::function<void(DoneAction)> onClose) {
    // The stock entry supplies both the guard's master row and its own rarity, so no Member is
    // needed here.
    lblInfo->SetText(AppText::GetStr(stockInfo.mChara->info_key));
    Ask(parent, *stockInfo.mChara, stockInfo.tCharaStock->rarity, [onClose = std::move(onClose)](bool isDecided) {
        onClose(isDecided ? DoneAction::Transfer : DoneAction::None);
    });
}

}  // namespace loam
