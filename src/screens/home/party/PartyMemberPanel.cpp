/*
 * Lets one pointer drag a member's panel: OnBeginDrag only reports the attempt, PickUp takes the
 * pointer on, and until CancelDrag only that pointer moves the panel.
 */
#include "screens/home/party/PartyMemberPanel.h"

#include "engine/ui/Canvas.h"

namespace loam {

LOAM_REGISTER(PartyMemberPanel);

void PartyMemberPanel::PickUp(const PointerEvent& event) {
    m_Pointer = event.pointer;
    btnMember->GetObject().SetAnchoredPosition(m_DragOffset);
}

void PartyMemberPanel::CancelDrag() {
    m_Pointer.reset();
    btnMember->GetObject().SetAnchoredPosition(Vec2(0));
}

void PartyMemberPanel::OnBeginDrag(PointerEvent& event) {
    if (btnMember->CanReaction()) onBeginDrag(event);
}

void PartyMemberPanel::OnDrag(PointerEvent& event) {
    if (m_Pointer != event.pointer) return;
    Object& object = GetObject();
    object.SetLocalPosition({Canvas::ScreenToLocal(*object.Parent(), event.position), object.LocalPosition().z});
}

void PartyMemberPanel::OnEndDrag(PointerEvent& event) {
    if (m_Pointer != event.pointer) return;
    // Comes before the event, so that a listener that calls PickUp again is not undone.
    CancelDrag();
    onEndDrag(event);
}

}  // namespace loam
