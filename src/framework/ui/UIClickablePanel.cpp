/*
 * Passes taps, presses and releases on as events while CanReaction holds, a state it derives from
 * its controller on each call.
 */
#include "framework/ui/UIClickablePanel.h"

namespace loam {

LOAM_REGISTER(UIClickablePanel);

UIReactionController* UIClickablePanel::ReactionController() const {
    return m_ReactionController ? m_ReactionController.Get() : UIReactionController::Above(*this);
}

// Only asks the controller and never calls SetReaction, so a tap here does not make it busy. A
// null controller gives false, whereas UIReactor takes it as consent.
bool UIClickablePanel::CanReaction() const {
    const UIReactionController* controller = ReactionController();
    return IsActiveAndEnabled() && controller && controller->CanReaction();
}

void UIClickablePanel::Click() {
    PointerEvent none;
    OnPointerClick(none);
}

void UIClickablePanel::OnPointerClick(PointerEvent&) {
    if (CanReaction()) onClick(*this);
}

void UIClickablePanel::OnPointerDown(PointerEvent&) {
    if (CanReaction()) onPointerDown(*this);
}

void UIClickablePanel::OnPointerUp(PointerEvent&) {
    if (CanReaction()) onPointerUp(*this);
}

}  // namespace loam
