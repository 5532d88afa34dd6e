/*
 * Steps through a list of parties, checks the one on view and reports how the popup was closed. A
 * change of party, list or language goes through SetPartyDeck, which refills the slots and keeps
 * the verdict in m_LastError and in the decide button's close look. OnClickDecide reads both: a
 * party that passes records Decide and hides the popup, and the callback given to ShowModal hands
 * out that outcome with the party's number.
 */
#include "screens/home/mission/PartySelectPopup.h"

#include <string>
#include <utility>

#include "framework/core/AppText.h"
#include "framework/ui/UIHelpers.h"
#include "framework/util/Extensions.h"
#include "screens/common/Lesson.h"

namespace loam {
namespace {

using namespace TutorialManagerExtension;

constexpr Vec3 OffsetPointer{-30, 0, 0};

// The line under the slots that tells, before any tap, why a party cannot march.
std::string MarchNote(PartyInfo::ValidState state) {
    switch (state) {
        case PartyInfo::ValidState::ERRShortOfMember: return AppText::GetStr("msg_march_short");
        case PartyInfo::ValidState::ERRSameKindInMain: return AppText::GetStr("msg_march_same_kind");
        default: return {};
    }
}

}  // namespace

LOAM_REGISTER(PartySelectPopup);

void PartySelectPopup::SetupEvent() {
    SetupClose(*this, btnClose, pnlClickable);
    btnPrev->onClick.Add(*this, [this] { SetPartyDeck(m_PartyNo - 1); });
    btnNext->onClick.Add(*this, [this] { SetPartyDeck(m_PartyNo + 1); });
    btnParty->onClick.Add(*this, [this] { onShowParty(m_PartyNo); });
    btnDecide->onClick.Add(*this, [this] { OnClickDecide(); });
    pnlMembers->onClickMember.Add(*this, std::cref(onShowChara));
}

void PartySelectPopup::ShowMissionParty(UIView* parent, int nowPartyNo, Parties parties,
                                        std::function<void(DoneAction, int)> onClose) {
    // Ends a hide still under way before anything is reset: the earlier close callback reads
    // m_DoneAction and m_PartyNo when it runs, and would otherwise report the new values.
    FinishHide();
    // Only OnClickDecide changes this, so closing in another way reports None.
    m_DoneAction = DoneAction::None;
    RefreshParty(nowPartyNo, std::move(parties));
    ShowModal(parent, [this, onClose] { onClose(m_DoneAction, m_PartyNo); });
}

void PartySelectPopup::RefreshParty(int partyNo, Parties parties) {
    m_Parties = std::move(parties);
    SetPartyDeck(partyNo);
}

void PartySelectPopup::RefreshStatus() {
    if (IsVisible()) pnlMembers->RefreshStatus();
}

void PartySelectPopup::OnChangeLanguage(AppRes::Language) {
    // Setting the same party again rewrites its texts in the new language; before any party is
    // given it does nothing.
    SetPartyDeck(m_PartyNo);
}

void PartySelectPopup::SetPartyDeck(int partyNo) {
    // Party numbers count from 1 and the list from 0. With 3 parties, number 4 asks for index 3
    // and is turned away, which leaves the deck on view as it was.
    if (!IsDefinedAt(m_Parties, partyNo - 1)) return;
    m_PartyNo = partyNo;
    const bool isUnlocked = IsDone(TutorialStep::Play_Victory);
    lblDeck->SetText(AppRes::ToFormat(AppRes::Str::deck, partyNo));
    btnPrev->SetInteractable(isUnlocked && partyNo > 1);
    btnNext->SetInteractable(isUnlocked && partyNo < std::ssize(m_Parties));
    btnParty->SetInteractable(isUnlocked);

    const PartyInfo::Members& members = m_Parties[partyNo - 1]->members;
    pnlMembers->SetMembers(members);
    m_LastError = PartyInfo::ValidateMember(members);
    btnDecide->SetCloseFunction(m_LastError != PartyInfo::ValidState::Ok);
    lblMarchNote->SetText(MarchNote(m_LastError));
    lblMarchNote->GetObject().SetActive(m_LastError != PartyInfo::ValidState::Ok);
}

void PartySelectPopup::OnClickDecide() {
    if (btnDecide->IsCloseFunction())
        return onShowHint(btnDecide->GetObject().Position(), PartyInfo::ValidStateToTalkStr(m_LastError));
    m_DoneAction = DoneAction::Decide;
    Hide();
}

void PartySelectPopup::OnShowed() {
    SetTutorialDisplay();
    UIBasePopup::OnShowed();
}

void PartySelectPopup::OnUnlockModal() {
    if (IsDone(TutorialStep::Mission_Party)) SetTutorialDisplay();
}

void PartySelectPopup::SetTutorialDisplay() {
    // A lesson that plays brings the hand through its callback. Otherwise the hand comes only for
    // suggested steps after Mission_Party, up to and including Play_Victory.
    if (PlayLesson(*this, TutorialStep::Mission_Party, [this] { PointAtDecide(); })) return;
    const TutorialStep suggested = TutorialManager::Instance().GetSuggestStep();
    if (suggested > TutorialStep::Mission_Party && suggested <= TutorialStep::Play_Victory) PointAtDecide();
}

// However often the transition calls this, only the first call after PointAtDecide hides the
// pointer, and a hand that this popup did not raise is left alone.
void PartySelectPopup::OnHideTransition(float t) {
    // The hand at March leaves with the popup, rather than linger over the route until the popup is gone.
    if (std::exchange(m_IsPointing, false)) TutorialManager::Instance().HidePointer();
    UIBasePopup::OnHideTransition(t);
}

void PartySelectPopup::PointAtDecide() {
    m_IsPointing = true;
    TutorialManager::Instance().ShowFollowPointer(*tfMarchPointer, TutoUIPoint::ArrowDir::Right, OffsetPointer);
}

}  // namespace loam
