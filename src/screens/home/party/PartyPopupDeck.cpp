// How guards move between the list and the slots.
#include "engine/tween/Tween.h"
#include "framework/core/AppInput.h"
#include "framework/core/AppText.h"
#include "framework/ui/ListWindow.h"
#include "framework/util/Extensions.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/home/party/PartyPopup.h"

namespace loam {
namespace {

constexpr std::string_view ArrangeHintKey = "msg_deck_hint_arrange";
// Seconds from letting a guard go outside the slots until the hand points into the list again.
constexpr float TimeBackToList = 0.2f;

}  // namespace

RecycledGrid& PartyPopup::List() {
    RecycledGrid& list = *scrCharacters->Content().Get<RecycledGrid>();
    if (!list.IsSetUp()) {
        list.Setup([this]() -> Object& { return MakePanel().GetObject(); },
                   [this](Object& cell, int index) {
                       cell.Get<PartyMemberPanel>()->Button().SetMember(m_ListMembers.at(static_cast<size_t>(index)));
                   });
        m_Hand.Watch(*this, list);
    }
    return list;
}

void PartyPopup::ShowListed(int changedFrom) {
    List().SetCount(static_cast<int>(m_ListMembers.size()), changedFrom);
    ShowNoReserve();
}

// Not while a guard is held: the one picked up last from the list has not found its place yet.
void PartyPopup::ShowNoReserve() {
    lblNoReserve->GetObject().SetActive(m_ListMembers.empty() && !pnlActiveNow);
}

PartyMemberPanel& PartyPopup::MakePanel() {
    PartyMemberPanel& panel = CreateFromTemplate(*pnlMemberBase);
    panel.Button().onClick.Add(*this, [this, &panel] {
        if (!IsMemberChange()) onShowChara(panel.CharacterUId());
    });
    panel.onBeginDrag.Add(*this, [this, &panel](PointerEvent& event) { OnBeginDrag(panel, event); });
    panel.onEndDrag.Add(*this, [this, &panel](PointerEvent& event) { OnEndDrag(panel, event); });
    return panel;
}

PartyMemberPanel& PartyPopup::PanelFor(const std::shared_ptr<Member>& member) {
    Object* spare = List().TakeSpare();
    PartyMemberPanel& panel = spare ? *spare->Get<PartyMemberPanel>() : MakePanel();
    panel.GetObject().SetActive(true);
    panel.Button().SetMember(member);
    return panel;
}

void PartyPopup::SetPartyMembers() {
    m_SeqMovePanel.Complete();
    for (PartyMemberPanel* panel : m_DeckCharacters)
        if (panel) BackToList(*panel);
    const PartyInfo& party = *m_Parties.at(m_PartyNo - 1);
    // The guards of the party leave the list in its order, and the rest close up once.
    const auto firstLeaving =
        std::ranges::find_if(m_ListMembers, [&](const auto& member) { return party.SlotOf(*member); });
    const int changedFrom = static_cast<int>(firstLeaving - m_ListMembers.begin());
    std::vector<std::pair<std::shared_ptr<Member>, int>> leaving;
    std::erase_if(m_ListMembers, [&](const auto& member) {
        const int no = party.SlotOf(*member);
        if (no) leaving.emplace_back(member, no);
        return no != 0;
    });
    // Only here, where no guard is held: a guard dragged out of a slot may make the list scroll until the next party
    // is shown, rather than the window change under the drag.
    if (auto* window = scrCharacters->GetObject().GetInParents<ListWindow>())
        window->Fit(static_cast<int>(m_ListMembers.size()));
    ShowListed(changedFrom);
    for (const auto& [member, no] : leaving) PlaceInSlot(PanelFor(member), no - 1);
    ValidateDeckSlots();
}

void PartyPopup::PlaceInSlot(PartyMemberPanel& panel, int deckIndex, bool isPlayAnim) {
    LeaveSlot(panel);
    m_DeckCharacters[deckIndex] = &panel;
    panel.SetPartyMember(deckIndex + 1);
    ValidateDeckSlots();

    Object& object = panel.GetObject();
    object.SetParent(*tfPartyDeck, Keep::Local);
    const Vec3 place = m_MemberPositions[deckIndex]->LocalPosition();
    if (!isPlayAnim) {
        object.SetLocalPosition(place);
        return;
    }
    m_SeqMovePanel.Complete();
    Lock();
    m_SeqMovePanel = Sequence(*this)
                         .Append(TweenLocalPosition(object, place, TimeMove).SetEase(Ease::InOutCubic))
                         .Unscaled()
                         .OnComplete([this] { Unlock(); });
}

bool PartyPopup::LeaveSlot(PartyMemberPanel& panel) {
    const int no = panel.MemberNo();
    panel.UnsetPartyMember();
    // In a swap the other guard has taken the slot already.
    if (no <= 0 || m_DeckCharacters[no - 1] != &panel) return false;
    m_DeckCharacters[no - 1] = nullptr;
    return true;
}

bool PartyPopup::BackToList(PartyMemberPanel& panel) {
    const bool isCleared = LeaveSlot(panel);
    // The guard joins the end of the list, where a cell of the list shows it; its own panel becomes a spare.
    m_ListMembers.push_back(panel.Button().member());
    List().Adopt(panel.GetObject());
    ShowListed(static_cast<int>(m_ListMembers.size()) - 1);
    ValidateDeckSlots();
    return isCleared;
}

void PartyPopup::OnBeginDrag(PartyMemberPanel& panel, PointerEvent& event) {
    AppInput::Check();
    const bool isInList = panel.GetObject().Parent() != tfPartyDeck;
    if (!IsMemberChange() || (isInList && AppInput::GetInputInFrame().touchCount >= 2)) {
        // The first page moves nobody, and says where guards are moved, unless the line warns of a fault.
        if (!IsMemberChange() && !pnlDeckHint->IsVisible()) {
            pnlDeckHint->SetLabel(AppText::GetStr(ArrangeHintKey));
            pnlDeckHint->SetVisible(true);
        }
        scrCharacters->OnDragPossible(event);
        event.dragged = &scrCharacters->GetObject();
        return;
    }
    if (pnlActiveNow) return;

    if (event.pointer != MouseRight) {
        // A guard picked up again before the hand came back still answers the lesson when it reaches a slot.
        m_IsHandInDrag = m_Hand.IsPointing() || std::exchange(m_IsHandDue, false);
        m_Hand.Forget();
        if (std::exchange(m_IsPointing, false)) TutorialManager::Instance().HidePointer();
        panel.PickUp(event);
        pnlActiveNow = &panel;
        if (const int index = List().IndexOf(panel.GetObject()); isInList && index >= 0) {
            List().Release(panel.GetObject());
            m_ListMembers.erase(m_ListMembers.begin() + index);
            ShowListed(index);
        }
        panel.GetObject().SetParent(*tfPartyDeck, Keep::Local);
    } else if (!isInList) {
        m_IsModifyMember |= BackToList(panel);
    }
}

void PartyPopup::OnEndDrag(PartyMemberPanel& panel, const PointerEvent& event) {
    pnlActiveNow = nullptr;
    const bool wasHandInDrag = std::exchange(m_IsHandInDrag, false);
    if (IsContains(Pointers::HitsAt(event.position), tfPartyDeck.Get())) {
        SetDeckMember(panel, GetNearDeckIndex(panel));
        if (wasHandInDrag) onLessonAnswered();
    } else {
        m_IsModifyMember |= BackToList(panel);
        // A guard let go outside the slots has moved nobody: the hand points into the list again, as before the drag,
        // once the guard has settled there. Not while another guard is held, nor over a popup that is closing.
        if (wasHandInDrag) {
            m_IsHandDue = true;
            DelayedCall(*this, TimeBackToList, [this] {
                if (!m_IsHandDue || pnlActiveNow || !IsVisible() || IsFadeOutNow()) return;
                m_IsHandDue = false;
                PointAtList();
            });
        }
    }
    ShowNoReserve();
}

int PartyPopup::GetNearDeckIndex(const PartyMemberPanel& panel) const {
    const auto nearest = std::ranges::min_element(m_MemberPositions, {}, [&](const Object* anchor) {
        return glm::distance(anchor->Position(), panel.GetObject().Position());
    });
    return static_cast<int>(nearest - m_MemberPositions.begin());
}

void PartyPopup::SetDeckMember(PartyMemberPanel& panel, int deckIndex) {
    if (PartyMemberPanel* occupant = m_DeckCharacters[deckIndex]; occupant && occupant != &panel) {
        if (panel.MemberNo() > 0)
            PlaceInSlot(*occupant, panel.MemberNo() - 1, true);
        else
            BackToList(*occupant);
    }
    PlaceInSlot(panel, deckIndex);
    m_IsModifyMember = true;
}

void PartyPopup::CancelMoveDeck() {
    PartyMemberPanel* panel = std::exchange(pnlActiveNow, nullptr);
    if (!panel) return;
    panel->CancelDrag();
    if (panel->MemberNo() > 0)
        PlaceInSlot(*panel, panel->MemberNo() - 1);
    else
        BackToList(*panel);
    ShowNoReserve();
    m_IsModifyMember = true;
}

}  // namespace loam
