// The engine's stock controls as part of the lock protocol: from its first frame each is locked with its authored
// controller, or else with the nearest one above it.
#pragma once

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "framework/ui/UIReactor.h"

namespace loam {

template <class Control>
class Lockable : public Control, public IUILocker {
public:
    bool IsVisible() const { return this->GetObject().IsActive(); }
    void SetVisible(bool isVisible) { this->GetObject().SetActive(isVisible); }
    UIReactionController* ReactionController() const {
        return m_ReactionController ? m_ReactionController.Get() : UIReactionController::Above(*this);
    }

    bool IsLocked() const override { return m_IsLocked; }
    void Lock() override { SetLocked(true); }
    void Unlock() override { SetLocked(false); }

    LOAM_FIELDS(Control, m_ReactionController)

protected:
    void Created() override {
        Control::Created();
        // The copy of a locked control starts out disabled, but is not locked. One that first shows under a locked
        // controller, as in a popup that is still moving in, waits for its unlock like the rest.
        UIReactionController* controller = ReactionController();
        if (controller) controller->AddLocker(*this);
        SetLocked(m_IsLocked || (controller && controller->IsLocked()));
    }
    void Started() override {
        Control::Started();
        if (UIReactionController* controller = ReactionController()) controller->AddLocker(*this);
    }
    virtual void SetLocked(bool isLocked) {
        m_IsLocked = isLocked;
        this->SetEnabled(!isLocked);
    }

private:
    Handle<UIReactionController> m_ReactionController;
    bool m_IsLocked = false;
};

class UIScrollRect : public Lockable<ScrollView> {
public:
    void ScrollToTop() { SetNormalizedPosition(1, 1); }
    void ScrollToBottom() { SetNormalizedPosition(1, 0); }
    void ScrollToLeft() { SetNormalizedPosition(0, 0); }
    void ScrollToTopLeft() { SetNormalizedPosition({0, 1}); }
    // The target is a point in the content's local space, such as a child's LocalPosition, whatever the content's
    // pivot. It comes as near to the view's centre as it can; an axis on which all fits gives 0.5.
    Vec2 GetTargetNormalPositon(Vec2 target) const;
    void ScrollToTarget(Vec2 target) { SetNormalizedPosition(GetTargetNormalPositon(target)); }
    // The column of the content's grid that lies under the view's centre, or the nearest one.
    int IndexOfGridHorizontalCenter(const GridLayout& grid) const;

    void SetLayoutHorizontal() override { onHorizontalLayout(); }
    void SetLayoutVertical() override { onVerticalLayout(); }
    void Released() override { onEndDrag(); }

    // `onEndDrag` tells that the content is no longer held.
    Event<> onHorizontalLayout, onVerticalLayout, onEndDrag;

protected:
    void SetLocked(bool isLocked) override;
};

// A press does not move it; a drag does.
class UISlider : public Lockable<Slider> {
public:
    void OnPointerDown(PointerEvent&) override { onPointerDown(); }
    void OnPointerUp(PointerEvent&) override { onPointerUp(); }

    Event<> onPointerDown, onPointerUp;
};

}  // namespace loam
