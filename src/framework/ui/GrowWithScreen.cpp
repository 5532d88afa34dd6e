/*
 * Fits the object when it is enabled and again on each late tick, so a change of the screen's
 * shape is followed while it shows.
 */
#include "framework/ui/GrowWithScreen.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/Layout.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppManager.h"

namespace loam {

LOAM_REGISTER(GrowWithScreen);

void GrowWithScreen::Enabled() {
    Fit();
}

void GrowWithScreen::LateTick() {
    Fit();
}

void GrowWithScreen::Fit() {
    Object& object = GetObject();
    // Taken only once: later sizes already include growth, which would otherwise add up.
    if (!m_HasAuthored) {
        m_AuthoredSize = object.Size();
        m_AuthoredPosition = object.AnchoredPosition();
        m_HasAuthored = true;
    }
    const float extra = AppManager::GetScreenHeight(Screen::Aspect()) - AppDef::ScreenBaseHeight;
    const float grow = std::max(0.f, extra * m_Share);
    const Vec2 size(m_AuthoredSize.x, m_AuthoredSize.y + grow);
    // With 200 units of extra height and both factors at 0.5, the object grows by 100 and moves by
    // 50.
    const Vec2 place = m_AuthoredPosition + Vec2(0, grow * m_Rise);
    // Spares the layout a rebuild on every tick when nothing has changed.
    if (object.Size() == size && object.AnchoredPosition() == place) return;
    object.SetSize(size);
    object.SetAnchoredPosition(place);
    Layout::Rebuild(object);
}

}  // namespace loam
