// The shader inputs of a unit's pictures.
#pragma once

#include "battle/chara/ModelRenderer.h"

namespace loam {

class UnitRenderer : public ModelRenderer {
public:
    // Remembers the outline colour.
    void OnInit() { m_OriginalOutlineColor = GetOutlineColor(); }
    void UnsetOutlineColor() { SetOutlineColor(m_OriginalOutlineColor); }
    void SetVisible(bool isVisible);

private:
    Color m_OriginalOutlineColor{0, 0, 0, 1};
};

}  // namespace loam
