/*
 * Keeps a checked mesh and turns it into corners only when a draw needs them. The setters just
 * empty the corners; the next Draw rebuilds them, lets Pose place them, and hands them to the list
 * with a version that rises whenever they change. The skinned renderer overrides Pose alone, and
 * writes world positions into those same corners.
 */
#include "engine/render/Mesh.h"

namespace loam {
namespace {

// Later code indexes the lists without checks and relies on this. Bones are checked even at zero
// weight, so a mesh with bone weights needs at least one bind pose.
bool IsSound(const Mesh& mesh) {
    const size_t count = mesh.vertices.size();
    const auto fits = [&](const auto& list) { return list.empty() || list.size() == count; };
    const auto isVertex = [&](size_t index) { return index < count; };
    const auto hasBones = [&](const BoneWeight& weight) {
        return std::ranges::all_of(weight.bones,
                                   [&](int bone) { return bone >= 0 && bone < std::ssize(mesh.bindPoses); });
    };
    return mesh.triangles.size() % 3 == 0 && std::ranges::all_of(mesh.triangles, isVertex) &&
           std::ranges::all_of(mesh.uvs, fits) && fits(mesh.colors) && fits(mesh.boneWeights) &&
           std::ranges::all_of(mesh.boneWeights, hasBones);
}

}  // namespace

LOAM_REGISTER(MeshRenderer);
LOAM_REGISTER(SkinnedMeshRenderer);

void MeshRenderer::SetMesh(Mesh mesh) {
    if (!IsSound(mesh)) throw std::invalid_argument("the mesh's lists do not fit together");
    m_Mesh = std::move(mesh);
    m_Corners.clear();
}

void MeshRenderer::SetVertices(std::span<const Vec3> vertices) {
    if (vertices.size() != m_Mesh.vertices.size())
        throw std::invalid_argument("the mesh has another number of vertices");
    // The count is unchanged, so triangles and weights still fit and need no new check.
    std::ranges::copy(vertices, m_Mesh.vertices.begin());
    m_Corners.clear();
}

void MeshRenderer::SetSprite(const Sprite* sprite) {
    m_Sprite = sprite;
    m_Corners.clear();
}

void MeshRenderer::BuildCorners() {
    // With a sprite that starts at 0.2 and is 0.4 wide, 0.5 becomes 0.2 + 0.5 * 0.4 = 0.4. An
    // empty channel counts as zero, the sprite's minimum corner.
    const auto uv = [&](size_t channel, size_t vertex) {
        const Vec2 given = m_Mesh.uvs[channel].empty() ? Vec2(0) : m_Mesh.uvs[channel][vertex];
        return m_Sprite && channel < 3 ? m_Sprite->uv.min + given * m_Sprite->uv.size : given;
    };
    const bool hasExtraUVs = !m_Mesh.uvs[1].empty() || !m_Mesh.uvs[2].empty() || !m_Mesh.uvs[3].empty();
    m_CornerTint = GetColor();
    ++m_CornersVersion;
    m_Corners.clear();
    m_ExtraUVs.clear();
    for (size_t i = 0; i < m_Mesh.vertices.size(); ++i) {
        m_Corners.push_back(
            {m_Mesh.vertices[i], uv(0, i), m_Mesh.colors.empty() ? GetColor() : m_Mesh.colors[i] * GetColor()});
        if (hasExtraUVs) m_ExtraUVs.push_back({uv(1, i), uv(2, i), uv(3, i)});
    }
}

void MeshRenderer::Draw(DrawList& list) {
    // The renderer's colour is baked into the corners, so a new tint means a rebuild.
    if (m_Corners.empty() || m_CornerTint != GetColor()) BuildCorners();
    list.Use(GetMaterial(), m_Sprite ? m_Sprite->texture : m_Mesh.texture);
    // Must run before AddTriangles, as it may move the corners and raise their version.
    const Mat4 toWorld = Pose(m_Corners);
    list.AddTriangles(toWorld, m_Corners, m_Mesh.triangles, m_ExtraUVs, m_Drawn, m_CornersVersion);
}

Mat4 SkinnedMeshRenderer::Pose(std::span<Corner> corners) {
    const Mesh& mesh = GetMesh();
    if (mesh.boneWeights.empty()) return GetObject().LocalToWorld();

    // Starting from the object's own transform keeps vertices of a missing bone where the
    // unskinned mesh would have them.
    m_Skin.assign(mesh.bindPoses.size(), GetObject().LocalToWorld());
    for (size_t i = 0; i < std::min(m_Skin.size(), m_Bones.size()); ++i)
        if (const Object* bone = m_Bones[i]) m_Skin[i] = bone->LocalToWorld() * mesh.bindPoses[i];

    // Starts from the mesh's vertices, because the corners may still hold the last pose. Weights
    // are not normalized: 0.75 at x = 10 and 0.25 at x = 14 give 11.
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& [bones, weights] = mesh.boneWeights[i];
        Vec4 world(0);
        for (size_t k = 0; k < bones.size(); ++k)
            if (weights[k] > 0) world += m_Skin[bones[k]] * Vec4(mesh.vertices[i], 1) * weights[k];
        corners[i].position = world;
    }
    MoveCorners();
    // The corners are already in the world, so no transform is left to apply.
    return Mat4(1);
}

}  // namespace loam
