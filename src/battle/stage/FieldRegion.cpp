/*
 * Sets the camera's region anew in every late tick, so a change of aspect takes effect at once,
 * and restores the full region when disabled.
 */
#include "battle/stage/FieldRegion.h"

#include "framework/core/AppManager.h"

namespace loam {

LOAM_REGISTER(FieldRegion);

void FieldRegion::LateTick() {
    m_Camera = Camera::Main();
    if (!m_Camera) return;
    const float aspect = m_Camera->Aspect();
    // With an anchor of 0.5 and 200 of 2000 pixels added, the line is 0.6 and the region 0.4 high.
    // The clamp keeps that height from going negative.
    const float line =
        Clamp01(m_Anchor + (m_Bottom + AppManager::GetBoardRise(aspect)) / AppManager::GetScreenHeight(aspect));
    m_Camera->SetRegion({{0, line}, {1, 1 - line}});
}

void FieldRegion::Disabled() {
    if (m_Camera) m_Camera->SetRegion({{0, 0}, {1, 1}});
}

}  // namespace loam
