// The base of everything that is drawn. Below a Canvas, renderers are painted in sibling order. Elsewhere each camera
// paints those on its layers by rising sorting order, and from far to near within one order. There is no depth test
// between sprites.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Object.h"

namespace loam {

class Renderer : public Component {
public:
    Renderer() { SetDrawRole(DrawRole::Renderer); }

    Material& GetMaterial() { return m_Material; }
    const Material& GetMaterial() const { return m_Material; }
    void SetMaterial(Material material) { m_Material = std::move(material); }
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    int Order() const { return m_Order; }
    void SetOrder(int order) { m_Order = order; }

    virtual void Draw(DrawList& list) = 0;

    LOAM_FIELDS(Component, m_Material, m_Color, m_Order)

private:
    // What sorting and drawing read in every frame comes before the material, whose exact values are seldom read.
    Color m_Color;
    int m_Order = 0;
    Material m_Material;
};

}  // namespace loam
