/*
 * Adds the board's rise for the current aspect to the position taken at the start, so that
 * repeated ticks never add up.
 */
#include "framework/ui/RiseWithBoard.h"

#include "engine/render/Screen.h"
#include "framework/core/AppManager.h"

namespace loam {

LOAM_REGISTER(RiseWithBoard);

void RiseWithBoard::Started() {
    m_Authored = GetObject().AnchoredPosition();
    LateTick();
}

void RiseWithBoard::LateTick() {
    const Vec2 place = m_Authored + Vec2(0, AppManager::GetBoardRise(Screen::Aspect()));
    if (GetObject().AnchoredPosition() != place) GetObject().SetAnchoredPosition(place);
}

}  // namespace loam
