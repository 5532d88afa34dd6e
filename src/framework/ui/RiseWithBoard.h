// Keeps an interface object where it stands over the board, which stands higher above the bottom edge on a screen
// taller than 9:16 (see AppManager::GetBoardRise).
#pragma once

#include "engine/scene/Object.h"

namespace loam {

class RiseWithBoard : public Component {
private:
    void Started() override;
    void LateTick() override;

    // As authored, for the base screen.
    Vec2 m_Authored{0};
};

}  // namespace loam
