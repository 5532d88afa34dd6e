/*
 * Reports a click and a press through one shared test, with the tile itself as the argument.
 */
#include "screens/home/bonus/ClickableRewardPanel.h"

namespace loam {

LOAM_REGISTER(ClickableRewardPanel);

void ClickableRewardPanel::Click() {
    if (CanReaction()) onClick(*this);
}

void ClickableRewardPanel::OnPointerDown(PointerEvent&) {
    if (CanReaction()) onPointerDown(*this);
}

bool ClickableRewardPanel::CanReaction() const {
    // Looked up at each event; with no controller found, the tile stays silent.
    const UIReactionController* controller =
        m_ReactionController ? m_ReactionController.Get() : UIReactionController::Above(*this);
    return IsActiveAndEnabled() && controller && controller->CanReaction();
}

}  // namespace loam
