// A shader with its values, read from "Materials/<name>". A Material is a value: every copy is private to its
// holder. Values that the material declares as per-object travel in the vertices, so copies that differ only in those
// still draw in one batch. Setting a value that the material lacks does nothing, and getting one gives zero.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace loam {

struct MaterialDefinition;

// The per-object numbers, from 0 to 1 and a byte each. Shaders see them as five vectors.
inline constexpr int VertexValueCount = 20;
using VertexValues = std::array<std::uint8_t, VertexValueCount>;

class Material {
public:
    // No material: the renderer's default applies.
    Material() = default;
    // Throws ContentError for a missing or faulty material.
    static Material Parse(std::string_view name);
    // Plain sprites, blended by their alpha.
    static const Material& Default();
    explicit operator bool() const { return m_Definition != nullptr; }

    bool Has(std::string_view name) const;
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Color GetColor(std::string_view name) const { return Color::FromVec(GetVector(name)); }
    Vec4 GetVector(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { SetVector(name, Vec4(value)); }
    void SetColor(std::string_view name, const Color& value) { SetVector(name, value.ToVec()); }
    void SetVector(std::string_view name, const Vec4& value);

    // Shared by all materials that can be batched together: the plain one while it looks the same.
    const std::shared_ptr<const MaterialDefinition>& Definition() const;
    // The full one, whichever look it has now.
    const std::shared_ptr<const MaterialDefinition>& FullDefinition() const { return m_Definition; }
    const VertexValues& PerObjectValues() const { return m_Values; }

private:
    std::shared_ptr<const MaterialDefinition> m_Definition;
    VertexValues m_Values{};
    // The same before rounding, so that a value reads back as it was set.
    std::array<float, VertexValueCount> m_Exact{};
    bool m_IsPlain = false;
};

// Values that every shader may declare as uniforms.
namespace ShaderGlobals {
void Set(std::string_view name, const Vec4& value);
inline void Set(std::string_view name, float value) {
    Set(name, Vec4(value));
}
Vec4 Get(std::string_view name);
}  // namespace ShaderGlobals

}  // namespace loam
