// A horizontal slider. The fill and the knob span and travel their own parents' rectangles.
#pragma once

#include "engine/ui/Pointer.h"

namespace loam {

class Slider : public Component, public PressHandler, public DragHandler {
public:
    float Value() const { return m_Value; }
    // Clamps the value, and raises onValueChanged when that changes it.
    void SetValue(float value);

    // Jumps to the pointer. Dragging works without it.
    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    Event<float> onValueChanged;

    LOAM_FIELDS(Component, m_Fill, m_Knob, m_Min, m_Max, m_Value)

protected:
    // A subclass that overrides this calls it too.
    void Enabled() override { ShowValue(); }

private:
    void ShowValue();

    Handle<Object> m_Fill, m_Knob;
    float m_Min = 0, m_Max = 1, m_Value = 0;
};

}  // namespace loam
