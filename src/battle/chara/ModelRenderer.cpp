/*
 * Keeps a list of one figure's renderers and writes shader inputs to the material of each. The
 * list is gathered on first use, and a renderer that has gone is passed over.
 */
#include "battle/chara/ModelRenderer.h"

#include "engine/render/SpriteRenderer.h"
#include "framework/util/Extensions.h"

namespace loam {

const std::vector<Handle<Renderer>>& ModelRenderer::renderers() {
    if (m_Renderers.empty()) {
        const auto sprites = (m_Model ? *m_Model : GetObject()).GetAllInChildren<SpriteRenderer>();
        m_Renderers.assign(sprites.begin(), sprites.end());
    }
    return m_Renderers;
}

void ModelRenderer::AddRenderers(const Object& attachment) {
    // If dropping dead entries empties the list, renderers() below gathers the figure's sprites
    // afresh, and the check keeps any of them from entering twice.
    std::erase(m_Renderers, nullptr);
    for (Renderer* sprite : attachment.GetAllInChildren<SpriteRenderer>())
        if (!IsContains(renderers(), sprite)) m_Renderers.emplace_back(sprite);
}

Color ModelRenderer::GetOutlineColor() {
    for (const Renderer* renderer : renderers())
        if (renderer) return renderer->GetMaterial().GetColor("_OutlineColor");
    return {0, 0, 0, 0};
}

void ModelRenderer::SetOutlineOverlay(const Color& color) {
    SetMaterialColor("_OLOverlay", color);
    SetMaterialFloat("_OLBlend", 1);
}

void ModelRenderer::SetMaterialColor(std::string_view name, const Color& color) {
    for (Renderer* renderer : renderers())
        if (renderer) renderer->GetMaterial().SetColor(name, color);
}

void ModelRenderer::SetMaterialFloat(std::string_view name, float value) {
    // The value fills all four components, 0.5 becoming (0.5, 0.5, 0.5, 0.5), so one setter serves
    // both kinds.
    SetMaterialColor(name, Color::FromVec(Vec4(value)));
}

}  // namespace loam
