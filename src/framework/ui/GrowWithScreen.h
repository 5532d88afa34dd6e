// Makes an object taller on a screen taller than 9:16, by `share` of the height that such a screen has over the base
// one, so that a window whose list or map stretches inside it shows more of it there instead of standing in empty
// room. It moves up by `rise` of that growth: 0.5 keeps its lower edge where it is laid out, for a window that stands
// above the buttons under it.
#pragma once

#include "engine/scene/Object.h"

namespace loam {

class GrowWithScreen : public Component {
public:
    LOAM_FIELDS(Component, m_Share, m_Rise)

private:
    void Enabled() override;
    void LateTick() override;
    void Fit();

    float m_Share = 0.5f, m_Rise = 0.5f;
    // As laid out for the base screen, taken when first shown.
    Vec2 m_AuthoredSize{0}, m_AuthoredPosition{0};
    bool m_HasAuthored = false;
};

}  // namespace loam
