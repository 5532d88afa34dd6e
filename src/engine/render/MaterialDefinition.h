// What materials that draw in one batch have in common. Only the renderer looks inside.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace loam {

// What is added with an alpha below 1 is blended even when its material is opaque.
enum class Blend { Alpha, Additive, Opaque };

struct ShaderSource {
    std::string name;
    // Both stages, with the includes resolved.
    std::string text;
};

struct MaterialDefinition {
    struct Value {
        std::string name;
        Vec4 value{0};
        int length = 1;
        // Its first byte in the vertex values; negative for a uniform.
        int slot = -1;
        // The plain look holds only while this keeps its default.
        bool isPlainAtDefault = false;
    };

    const Value* Find(std::string_view name) const;

    std::shared_ptr<const ShaderSource> shader;
    Blend blend = Blend::Alpha;
    // Takes the view's curvature and light.
    bool isWorld = false;
    // Hides, and is hidden by, other triangles that use depth.
    bool usesDepth = false;
    // Paints only the triangles whose corners run clockwise on the screen.
    bool isOneSided = false;
    std::vector<Value> values;
    // The same with a cheaper shader, which looks the same while the values marked for it keep their defaults.
    std::shared_ptr<const MaterialDefinition> plain;
};

}  // namespace loam
