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
    // A tap made by code.
    void Click();

    void OnPointerClick(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    Event<UIClickablePanel&> onClick, onPointerDown, onPointerUp;

    LOAM_FIELDS(UIAlphaPanel, m_ReactionController)

private:
    Handle<UIReactionController> m_ReactionController;
};

}  // namespace loam
