// A reward's tile that reports taps, for as long as its controller could react: its own, or the nearest above it.
#pragma once

#include "engine/ui/Pointer.h"
#include "gamestate/ui/RewardPanel.h"

namespace loam {

class ClickableRewardPanel : public RewardPanel, public PressHandler {
public:
    // A tap made by code.
    void Click();
    void SetReactionController(UIReactionController* controller) { m_ReactionController = controller; }

    void OnPointerClick(PointerEvent&) override { Click(); }
    void OnPointerDown(PointerEvent& event) override;

    Event<ClickableRewardPanel&> onClick, onPointerDown;

    LOAM_FIELDS(RewardPanel, m_ReactionController)

private:
    bool CanReaction() const;

    Handle<UIReactionController> m_ReactionController;
};

}  // namespace loam
