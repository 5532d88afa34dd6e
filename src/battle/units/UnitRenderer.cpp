/*
 * Switches a unit's renderers on or off together, leaving its object active.
 */
#include "battle/units/UnitRenderer.h"

namespace loam {

LOAM_REGISTER(UnitRenderer);

void UnitRenderer::SetVisible(bool isVisible) {
    for (const auto& renderer : renderers()) renderer->SetEnabled(isVisible);
}

}  // namespace loam
