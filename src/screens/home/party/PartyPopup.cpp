#include "screens/home/party/PartyPopup.h"

#include "framework/ui/UIHelpers.h"
#include "screens/common/Lesson.h"
#include "screens/home/roster/ValueOfMax.h"

namespace loam {
namespace {

using AppRes::Str;

constexpr int HintCount = 2;
// From the point that the layout gives the hand on the arrange tab.
constexpr Vec3 OffsetChangeTab{0, 10, 0};

}  // namespace

LOAM_REGISTER(PartyPopup);

void PartyPopup::Started() {
    btnClose->onClick.Add(*this, [this] { ApplyMemberChange(); });
    SetupClose(*this, btnClose, pnlClickable);
    btnPrev->onClick.Add(*this, [this] { Browse(-1); });
    btnNext->onClick.Add(*this, [this] { Browse(+1); });
    btnSetParty->onClick.Add(*this, [this] {
        ApplyMemberChange();
        onChangeParty(m_PartyNo);
    });
    tabParty->onSelect.Add(*this, [this] {
        ApplyMemberChange();
        OnChangePage();
    });
}

void PartyPopup::ShowParty(UIView* parent, int partyNo, int currentPartyNo, Parties parties, const MemberList& members,
                           int maxChara, std::function<void(bool)> onClose) {
    FinishHide();
    m_IsModifyMember = m_IsModifyParty = false;
    m_PartyNo = partyNo;
    m_CurrentPartyNo = currentPartyNo;
    m_Parties = std::move(parties);
    RefreshCharacters(members, maxChara);
    tabParty->SelectTab(static_cast<int>(TabPage::View), false);
    SetPartyDeck();
    scrCharacters->ScrollToTop();
    ShowModal(parent, [this, onClose = std::move(onClose)] { onClose(m_IsModifyParty); });
}

void PartyPopup::RefreshParty(int currentPartyNo, Parties parties) {
    m_Parties = std::move(parties);
    m_CurrentPartyNo = currentPartyNo;
    m_IsModifyParty = true;
    SetPartyDeck();
}

void PartyPopup::RefreshCharacters(const MemberList& members, int maxChara) {
    m_SeqMovePanel.Complete();
    // Slots stay empty until RefreshParty; a guard that is picked up is dropped. A panel that the list takes back
    // stands in no slot, or a guard that it shows there later would be dropped as one taken from that slot.
    if (PartyMemberPanel* panel = std::exchange(pnlActiveNow, nullptr)) {
        panel->CancelDrag();
        panel->UnsetPartyMember();
        List().Adopt(panel->GetObject());
    }
    for (Handle<PartyMemberPanel>& slot : m_DeckCharacters) {
        if (PartyMemberPanel* panel = std::exchange(slot, nullptr)) {
            panel->UnsetPartyMember();
            List().Adopt(panel->GetObject());
        }
    }
    m_ListMembers = members;
    ShowListed();
    ShowValueOfMax(*pnlCharaSpace, std::ssize(members), maxChara, std::ssize(members) < maxChara);
}

void PartyPopup::RefreshStatus() {
    if (!IsVisible()) return;
    for (PartyMemberPanel* panel : m_DeckCharacters)
        if (panel) panel->Button().RefreshStatus();
    List().Rebind();
}

void PartyPopup::OnShowed() {
    UIBasePopup::OnShowed();
    SetTutorialDisplay();
}

// The hand leaves with the popup, rather than linger over the home.
void PartyPopup::OnHideTransition(float t) {
    // Closed while the hand pointed at the list, or before it came back there after a miss: the lesson's act is left.
    if (m_Hand.IsPointing() || std::exchange(m_IsHandDue, false))
        TutorialManager::Instance().SetActLeft(TutorialStep::Camp_MemberChange, true);
    m_Hand.Forget();
    if (std::exchange(m_IsPointing, false)) TutorialManager::Instance().HidePointer();
    UIBasePopup::OnHideTransition(t);
}

void PartyPopup::SetTutorialDisplay() {
    const auto pointAtTab = [this] {
        m_Hand.Forget();
        TutorialManager::Instance().ShowFollowPointer(*tfTabPointer, TutoUIPoint::ArrowDir::Down, OffsetChangeTab, {},
                                                      m_HandScale);
        m_IsPointing = true;
    };
    PlayLesson(*this, TutorialStep::Camp_Party, pointAtTab);
    if (TutorialManagerExtension::CanDone(TutorialStep::Camp_MemberChange) ||
        TutorialManager::Instance().IsActLeft(TutorialStep::Camp_MemberChange))
        pointAtTab();
}

void PartyPopup::PointAtList() {
    if (!IsMemberChange() || List().Count() == 0) return;
    m_IsPointing = true;
    m_Hand.Point(0, [this](Object& cell) {
        // From the left of the first guard, in the margin before the list: from above, the hand would lie over the
        // list's hint, and from its right over the next guard. A little smaller, to fit in the margin.
        constexpr float Smaller = 0.75f;
        using enum TutoUIPoint::ArrowDir;
        TutorialManager::Instance().ShowFollowPointer(cell, Right, TutorialManager::OffsetBeside(cell, Right), {},
                                                      Smaller);
    });
}

bool PartyPopup::IsMemberChange() const {
    return tabParty->SelectedTabIndex() == static_cast<int>(TabPage::MemberChange);
}

void PartyPopup::OnChangePage() {
    if (IsMemberChange()) PlayPointedLesson(*this, TutorialStep::Camp_MemberChange, [this] { PointAtList(); });
    // Back at the page whose act was left: the hand points into the list again, as the first time.
    if (IsMemberChange() && TutorialManager::Instance().IsActLeft(TutorialStep::Camp_MemberChange)) {
        TutorialManager::Instance().SetActLeft(TutorialStep::Camp_MemberChange, false);
        PointAtList();
    }
    ValidateDeckSlots();
}

void PartyPopup::Browse(int step) {
    const int partyNo = m_PartyNo + step;
    if (partyNo < DBTParty::StartPartyNo || partyNo > DBTParty::MaxParties) return;
    ApplyMemberChange();
    m_PartyNo = partyNo;
    SetPartyDeck();
}

void PartyPopup::SetPartyDeck() {
    btnSetParty->SetCaption(AppRes::ToFormat(Str::deck, m_PartyNo));
    btnSetParty->SetInteractable(m_PartyNo != m_CurrentPartyNo);
    btnPrev->SetInteractable(m_PartyNo > DBTParty::StartPartyNo);
    btnNext->SetInteractable(m_PartyNo < DBTParty::MaxParties);
    SetPartyMembers();
}

void PartyPopup::ValidateDeckSlots() {
    using ValidState = PartyInfo::ValidState;
    PartyInfo::Members members;
    for (size_t i = 0; i < members.size(); ++i)
        if (m_DeckCharacters[i]) members[i] = m_DeckCharacters[i]->Button().member();

    for (Image* mark : m_AlertIcons) mark->SetEnabled(false);
    const ValidState state = PartyInfo::ValidateMember(
        members, [this](int index, ValidState) { m_AlertIcons[index % DBTParty::MainMembers]->SetEnabled(true); });

    pnlDeckHint->SetVisible(state != ValidState::Ok || IsMemberChange());
    if (state == ValidState::Ok) {
        pnlDeckHint->SetLabel(AppRes::ToText(Str::msg_deck_hint01, m_HintIndex));
        m_HintIndex = (m_HintIndex + 1) % HintCount;
    } else {
        pnlDeckHint->SetLabel(
            AppRes::ToText(state == ValidState::ERRShortOfMember ? Str::msg_deck_alert01 : Str::msg_deck_alert02));
    }
}

void PartyPopup::ApplyMemberChange() {
    CancelMoveDeck();
    if (!std::exchange(m_IsModifyMember, false)) return;
    MemberUIds uids{};
    for (size_t i = 0; i < uids.size(); ++i)
        if (m_DeckCharacters[i]) uids[i] = m_DeckCharacters[i]->CharacterUId();
    onSetMembers(m_PartyNo, uids);
}

}  // namespace loam
