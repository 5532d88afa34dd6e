// Turns pointer events into its own, and notices a press that becomes a hold. Leaving the control, releasing, locking
// it or hiding it ends the hold.
#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "framework/ui/UIReactor.h"

namespace loam {

class UIClickable : public UIReactor, public PressHandler {
public:
    // A tap made by code. It does nothing unless the control can react.
    void Click();

    // The authored graphic, or else the one on the control's object.
    Graphic* TargetGraphic() const { return m_TargetGraphic ? m_TargetGraphic.Get() : GetObject().Get<Graphic>(); }
    bool IsKeepDown() const { return m_IsKeepDown; }
    float TimeKeepDown() const { return m_TimeKeepDown; }
    void SetTimeKeepDown(float seconds) { m_TimeKeepDown = seconds; }

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    Event<UIReactor&> onClick, onPointerUp, onPointerDown, onPointerExit, onKeepDown;
    Event<UIReactor&, const PointerEvent&> onPointerDownEv;
    // Repeats while the hold lasts, with a step that grows over time.
    Event<UIReactor&, float> onKeepDownInterval;

    LOAM_FIELDS(UIReactor, m_TargetGraphic, m_TimeKeepDown, m_KeepDownInterval, m_KeepDownScaleupInterval,
                m_KeepDownScaleUp)

protected:
    void Disabled() override { EndKeepDown(); }

    virtual void OnKeepDownPrepare() {}
    // From 0 to 1 while a press turns into a hold.
    virtual void OnKeepDownWait(float /*t*/) {}
    virtual void OnKeepDownStart() {}
    virtual void OnKeepDownEnded() {}
    virtual void ActionClickEvent() { onClick(*this); }

    void EndKeepDown();

private:
    Routine KeepDown();
    Routine Repeat();

    Handle<Graphic> m_TargetGraphic;
    float m_TimeKeepDown = 1;
    float m_KeepDownInterval = 0.1f;
    float m_KeepDownScaleupInterval = 5;
    float m_KeepDownScaleUp = 10;

    RoutineHandle m_KeepDown;
    bool m_IsKeepDown = false;
};

}  // namespace loam
