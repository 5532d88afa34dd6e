// One guard of the party popup. It asks before it follows a pointer, and only the pointer that picked it up can move
// or drop it.
#pragma once

#include <optional>

#include "screens/common/CharacterButton.h"

namespace loam {

class PartyMemberPanel : public UIPanel, public DragHandler {
public:
    CharacterButton& Button() const { return *btnMember; }
    std::int64_t CharacterUId() const { return btnMember->member()->CharacterUId(); }

    // The slot that it stands in, from 1; 0 in the list.
    int MemberNo() const { return m_MemberNo; }
    void SetPartyMember(int no) { m_MemberNo = no; }
    void UnsetPartyMember() { m_MemberNo = 0; }

    // The answer to onBeginDrag that accepts the drag.
    void PickUp(const PointerEvent& event);
    // Lets go of the pointer and raises nothing.
    void CancelDrag();

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    Event<PointerEvent&> onBeginDrag, onEndDrag;

    LOAM_FIELDS(UIPanel, btnMember, m_DragOffset)

private:
    Handle<CharacterButton> btnMember;
    Vec2 m_DragOffset{-4, 4};
    int m_MemberNo = 0;
    std::optional<int> m_Pointer;
};

}  // namespace loam
