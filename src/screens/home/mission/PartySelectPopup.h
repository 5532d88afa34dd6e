// The choice of the party that marches. A party that breaks the rules cannot be confirmed: a line under its slots
// tells why, and the button says it again instead.
// Until the first victory the current party is the only choice.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "screens/home/PartySlots.h"

namespace loam {

class PartySelectPopup : public UIBasePopup {
public:
    enum class DoneAction { None, Decide };
    using Parties = std::vector<std::shared_ptr<PartyInfo>>;

    // The close callback also hears the party that was shown last.
    void ShowMissionParty(UIView* parent, int nowPartyNo, Parties parties,
                          std::function<void(DoneAction, int partyNo)> onClose);
    void RefreshParty(int partyNo, Parties parties);
    void RefreshStatus();
    void SetTutorialDisplay();
    void OnChangeLanguage(AppRes::Language language) override;

    Event<std::int64_t> onShowChara;
    Event<int> onShowParty;
    Event<const Vec3&, const std::string&> onShowHint;

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, btnDecide, btnParty, btnPrev, btnNext, lblDeck, lblMarchNote,
                pnlMembers, tfMarchPointer)

protected:
    void Started() override { SetupEvent(); }
    void OnShowed() override;
    void OnUnlockModal() override;
    void OnHideTransition(float t) override;

private:
    void SetupEvent();
    void SetPartyDeck(int partyNo);
    void OnClickDecide();
    void PointAtDecide();

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose, btnDecide, btnParty, btnPrev, btnNext;
    Handle<Label> lblDeck, lblMarchNote;
    Handle<PartySlots> pnlMembers;
    Handle<Object> tfMarchPointer;

    DoneAction m_DoneAction = DoneAction::None;
    int m_PartyNo = 1;
    Parties m_Parties;
    PartyInfo::ValidState m_LastError = PartyInfo::ValidState::Ok;
    bool m_IsPointing = false;
};

}  // namespace loam
