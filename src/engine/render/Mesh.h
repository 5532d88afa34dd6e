// Triangles made by code, and the renderers that show them. Both sides of a triangle are painted, in the order given,
// unless the material is one-sided or uses depth.
#pragma once

#include <array>
#include <vector>

#include "engine/render/Renderer.h"

namespace loam {

struct BoneWeight {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{};
};

// Each list of per-vertex values is empty or as long as `vertices`.
struct Mesh {
    std::vector<Vec3> vertices;
    // Three vertex numbers each.
    std::vector<std::uint16_t> triangles;
    std::array<std::vector<Vec2>, 4> uvs;
    std::vector<Color> colors;
    std::vector<BoneWeight> boneWeights;
    // For each bone, from the mesh's space to the bone's at rest.
    std::vector<Mat4> bindPoses;
    // What the UVs point into, unless the renderer has a sprite.
    const Texture* texture = nullptr;
};

// With a sprite, UV channels 0 to 2 run from 0 to 1 across that sprite. Channel 3 reaches the shader as it is.
class MeshRenderer : public Renderer {
public:
    const Mesh& GetMesh() const { return m_Mesh; }
    // Both throw std::invalid_argument, and change nothing, when the mesh's lists would not fit together.
    void SetMesh(Mesh mesh);
    void SetVertices(std::span<const Vec3> vertices);
    const Sprite* GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite);

    void Draw(DrawList& list) override;

    LOAM_FIELDS(Renderer, m_Sprite)

protected:
    // May move the corners, and then calls MoveCorners, and gives the transform from them to the world.
    virtual Mat4 Pose(std::span<Corner>) { return GetObject().LocalToWorld(); }
    void MoveCorners() { ++m_CornersVersion; }

private:
    void BuildCorners();

    const Sprite* m_Sprite = nullptr;
    Mesh m_Mesh;
    // The mesh as a draw list takes it; empty when it is out of date.
    std::vector<Corner> m_Corners;
    std::vector<ExtraUVs> m_ExtraUVs;
    Color m_CornerTint;
    std::uint64_t m_CornersVersion = 0;
    DrawList::Memo m_Drawn;
};

// Moves each vertex with its bones. A bone that is missing or destroyed stays at rest.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    const std::vector<Handle<Object>>& Bones() const { return m_Bones; }
    // In the order of the mesh's bind poses.
    void SetBones(std::vector<Handle<Object>> bones) { m_Bones = std::move(bones); }

private:
    Mat4 Pose(std::span<Corner> corners) override;

    std::vector<Handle<Object>> m_Bones;
    std::vector<Mat4> m_Skin;
};

}  // namespace loam
