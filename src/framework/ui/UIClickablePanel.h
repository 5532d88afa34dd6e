// A tappable area, such as a popup's backdrop. It claims no reaction, and reacts only while its controller could: the
// authored one, or else the nearest above it. Without any it never reacts.
#pragma once

#include "engine/ui/Pointer.h"
#include "framework/ui/UIPanel.h"

namespace loam {

class UIClickablePanel : public UIAlphaPanel, public PressHandler {
public:
    UIReactionController* ReactionController() const;
    void SetReactionController(UIReactionController* controller) { m_ReactionController = controller; }
    virtual bool CanReaction() const;
    // A tap made by code. It answers also while the panel is held.
    void Click();
    // A held panel lets the player's taps fall on it unanswered, as a popup's backdrop does while what the player is
    // asked for lies inside the popup.
    bool IsHeld() const { return m_IsHeld; }
    void SetHeld(bool isHeld) { m_IsHeld = isHeld; }

    void OnPointerClick(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    Event<UIClickablePanel&> onClick, onPointerDown, onPointerUp;

    LOAM_FIELDS(UIAlphaPanel, m_ReactionController)

private:
    Handle<UIReactionController> m_ReactionController;
    bool m_IsHeld = false;
};

}  // namespace loam
