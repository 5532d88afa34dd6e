/*
 * A pointer's place along the track becomes a value, which SetValue clamps, stores, shows and then
 * announces. Pointer and code share that one path.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Canvas.h"

namespace loam {

LOAM_REGISTER(Slider);

void Slider::SetValue(float value) {
    value = std::max(m_Min, std::min(value, m_Max));
    // An unchanged value stops here, so a listener may set the same value again without a loop.
    if (std::exchange(m_Value, value) == value) return;
    ShowValue();
    onValueChanged(value);
}

void Slider::OnPointerDown(PointerEvent& event) {
    OnDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
    const Object& track = m_Knob ? *m_Knob->Parent() : GetObject();
    const Rect rect = track.LocalRect();
    if (rect.size.x > 0)
        SetValue(Lerp(m_Min, m_Max, (Canvas::ScreenToLocal(track, event.position).x - rect.min.x) / rect.size.x));
}

void Slider::ShowValue() {
    // An empty range shows 0 rather than dividing by zero.
    const float share = m_Max > m_Min ? (m_Value - m_Min) / (m_Max - m_Min) : 0;
    if (m_Fill) m_Fill->SetAnchors({0, m_Fill->AnchorMin().y}, {share, m_Fill->AnchorMax().y});
    if (m_Knob) m_Knob->SetAnchors({share, m_Knob->AnchorMin().y}, {share, m_Knob->AnchorMax().y});
}

}  // namespace loam
