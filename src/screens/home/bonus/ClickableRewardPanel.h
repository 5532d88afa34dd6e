// A reward's tile that reports taps, for as long as the nearest controller above it could react.
#pragma once

#include "engine/ui/Pointer.h"
#include "gamestate/ui/RewardPanel.h"

namespace loam {

class ClickableRewardPanel : public RewardPanel, public PressHandler {
public:
    void OnPointerClick(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;

    Event<ClickableRewardPanel&> onClick, onPointerDown;

private:
    bool CanReaction() const;
};

}  // namespace loam
