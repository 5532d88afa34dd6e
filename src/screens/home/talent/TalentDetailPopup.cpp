/*
 * Shows one talent in a balloon and offers to unlock it for gems. The popup only reports Unlock or
 * None through the close callback; it changes neither gems nor talent.
 */
#include "screens/home/talent/TalentDetailPopup.h"

#include "framework/ui/UIHelpers.h"

namespace loam {

LOAM_REGISTER(TalentDetailPopup);

void TalentDetailPopup::SetupEvent() {
    // The base setup is kept, and the unlock answer is added to it.
    HintPopup::SetupEvent();
    SetupAnswer(*this, *btnUnlock, m_DoneAction, DoneAction::Unlock);
}

void TalentDetailPopup::ShowTalentDetail(UIView* parent, const Vec3& posUI, std::int64_t gem,
                                         const TalentInfo& talentInfo, std::function<void(DoneAction)> onClose) {
    FinishHide();
    m_DoneAction = DoneAction::None;
    const int price = talentInfo.mTalent->unlock_gem;
    lblCaption->SetText(talentInfo.GetName());
    pnlFooter->SetVisible(!talentInfo.IsUnlocked());
    btnUnlock->GetLabel()->SetText(AppRes::ToNumber(price));
    // Holding exactly the price is enough.
    btnUnlock->SetInteractable(gem >= price);
    ShowHint(parent, posUI, talentInfo.GetInfo(), [this, onClose = std::move(onClose)] { onClose(m_DoneAction); });
}

}  // namespace loam
