// Drives the character shader's inputs on all the pictures of one figure. A material that lacks an input is skipped.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace loam {

class ModelRenderer : public Component {
public:
    static constexpr Color UnsetChangeColor{1, 1, 1, 0};

    // The authored renderers; when there are none, the sprites on and below `model`, or else this object.
    const std::vector<Handle<Renderer>>& renderers();
    void PickupRendererMaterials() { renderers(); }
    // Takes in the sprites of something that has been attached to the figure since.
    void AddRenderers(const Object& attachment);

    void SetAlphaBlend(float alpha) { SetMaterialFloat("_AlphaBlend", alpha); }
    void SetOutlineColor(const Color& color) { SetMaterialColor("_OutlineColor", color); }
    // All 0 without a material that has one.
    Color GetOutlineColor();
    void SetOutlineOverlay(const Color& color);
    void UnsetOutlineOverlay() { SetMaterialFloat("_OLBlend", 0); }
    void SetChangeMaskedColor(const Color& color) { SetMaterialColor("_ChangeColor", color); }
    void UnsetChangeMaskedColor() { SetChangeMaskedColor(UnsetChangeColor); }

    LOAM_FIELDS(Component, m_Renderers, m_Model)

protected:
    void SetMaterialColor(std::string_view name, const Color& color);
    void SetMaterialFloat(std::string_view name, float value);

private:
    std::vector<Handle<Renderer>> m_Renderers;
    Handle<Object> m_Model;
};

}  // namespace loam
