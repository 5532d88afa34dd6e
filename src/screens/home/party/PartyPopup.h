// The editor of the four parties: six slots above the rest of the roster. Edited slots are handed back, valid or not,
// before the popup closes, browses, changes its page or makes a party current. The list has panels only for the rows
// in sight; a guard in a slot, or picked up, has a panel of its own, which goes back to the list's spares when the
// guard returns to the list.
#pragma once

#include "engine/ui/RecycledGrid.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UITabGroup.h"
#include "gamestate/status/PartyInfo.h"
#include "screens/common/Lesson.h"
#include "screens/home/party/PartyMemberPanel.h"

namespace loam {

class PartyPopup : public UIBasePopup {
public:
    enum class TabPage { View, MemberChange };
    using Parties = std::vector<std::shared_ptr<PartyInfo>>;
    // Slot 1 is at index 0. An empty slot is 0.
    using MemberUIds = std::array<std::int64_t, DBTParty::MaxMembers>;

    static constexpr float TimeMove = 0.2f;

    // Opens at `partyNo`, which need not be the current party. `onClose` hears whether RefreshParty was called.
    void ShowParty(UIView* parent, int partyNo, int currentPartyNo, Parties parties, const MemberList& members,
                   int maxChara, std::function<void(bool isModifyParty)> onClose);
    void RefreshParty(int currentPartyNo, Parties parties);
    // Leaves the slots empty until RefreshParty.
    void RefreshCharacters(const MemberList& members, int maxChara);
    void RefreshStatus();
    void SetTutorialDisplay();

    Event<std::int64_t> onShowChara;
    // The first argument is the party's number.
    Event<int, const MemberUIds&> onSetMembers;
    Event<int> onChangeParty;
    // The arranging lesson's act is done: the guard the hand led has been set in a slot.
    Event<> onLessonAnswered;

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, tabParty, btnTabDeck, tfTabPointer, btnPrev, btnNext, btnSetParty,
                tfPartyDeck, m_MemberPositions, pnlDeckHint, m_AlertIcons, scrCharacters, pnlMemberBase, pnlCharaSpace,
                lblNoReserve, m_HandScale)

protected:
    void Started() override;
    void OnShowed() override;
    void OnHideTransition(float t) override;

private:
    bool IsMemberChange() const;
    void OnChangePage();
    // After the lesson on arranging: the hand at the first guard of the list, until a guard is picked up.
    void PointAtList();
    void Browse(int step);
    void SetPartyDeck();
    // Marks the faulty slots and words the line under them. Each check that finds the party sound shows the next of
    // the two hints, so placing a guard, sending one back and laying out a party each move the hints on.
    void ValidateDeckSlots();
    void ApplyMemberChange();

    // Moving guards (PartyPopupDeck.cpp). The slots' anchors are children of the slot area.
    RecycledGrid& List();
    // Shows the list's guards anew from that entry on, and the note on an empty list.
    void ShowListed(int changedFrom = 0);
    void ShowNoReserve();
    PartyMemberPanel& MakePanel();
    // A panel out of the list that shows the guard.
    PartyMemberPanel& PanelFor(const std::shared_ptr<Member>& member);
    void SetPartyMembers();
    void PlaceInSlot(PartyMemberPanel& panel, int deckIndex, bool isPlayAnim = false);
    // Both give whether the guard left a slot. Placing a guard and sending one back check the slots.
    bool LeaveSlot(PartyMemberPanel& panel);
    bool BackToList(PartyMemberPanel& panel);
    void OnBeginDrag(PartyMemberPanel& panel, PointerEvent& event);
    void OnEndDrag(PartyMemberPanel& panel, const PointerEvent& event);
    int GetNearDeckIndex(const PartyMemberPanel& panel) const;
    void SetDeckMember(PartyMemberPanel& panel, int deckIndex);
    void CancelMoveDeck();

    // Whether the hand is this popup's.
    bool m_IsPointing = false;
    // Whether the hand pointed into the list when the guard being dragged was picked up.
    bool m_IsHandInDrag = false;
    // A guard that the hand led was let go outside the slots, and the hand has not yet come back to the list.
    bool m_IsHandDue = false;
    EntryPointer m_Hand;
    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose, btnPrev, btnNext, btnSetParty;
    Handle<UITabGroup> tabParty;
    Handle<UITabButton> btnTabDeck;
    Handle<Object> tfTabPointer;
    // Of the hand at the Arrange tab, which stands on the tab's right end.
    float m_HandScale = 1;
    Handle<Object> tfPartyDeck;
    std::vector<Handle<Object>> m_MemberPositions;
    Handle<UICaptionLabelPanel> pnlDeckHint, pnlCharaSpace;
    // One for each column of slots.
    std::vector<Handle<Image>> m_AlertIcons;
    Handle<UIScrollRect> scrCharacters;
    Handle<PartyMemberPanel> pnlMemberBase;
    Handle<Label> lblNoReserve;

    // The guards in the list, in its order.
    MemberList m_ListMembers;
    std::array<Handle<PartyMemberPanel>, DBTParty::MaxMembers> m_DeckCharacters;
    // The guard that is picked up. It keeps its slot until it is dropped.
    Handle<PartyMemberPanel> pnlActiveNow;
    Parties m_Parties;
    int m_PartyNo = DBTParty::StartPartyNo, m_CurrentPartyNo = DBTParty::StartPartyNo;
    int m_HintIndex = 0;
    bool m_IsModifyMember = false, m_IsModifyParty = false;
    Tween m_SeqMovePanel;
};

}  // namespace loam
