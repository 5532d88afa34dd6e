// The ground: a honeycomb whose points take their height, and one of two atlas tiles, from noise. UV channels 0 to 2
// place a vertex in the tiles of its triangle's three points, and channel 3 tells the shader which point it is.
#pragma once

#include <array>
#include <vector>

#include "engine/render/Mesh.h"
#include "framework/util/PerlinNoise.h"

namespace loam {

// Collects hexagons into the one mesh of the MeshRenderer beside it.
class TerrainMeshRenderer : public Component {
public:
    int VerticesCount() const { return static_cast<int>(m_Collected.vertices.size()); }
    void ClearCache() { m_Collected = {}; }
    void AppendMesh(const Mesh& mesh, const Vec3& offset);
    // Shows what has been collected, if anything, and starts afresh.
    void ApplyMesh();

private:
    Mesh m_Collected;
};

class TerrainRenderer : public Component {
public:
    static constexpr int MeshVertexThreshold = 50000;
    static constexpr float NoiseScale = 0.25f;
    // Rows and columns; the upper bounds are excluded.
    static constexpr int NearZ = -10, FarZ = 15, LeftX = -10, RightX = 10;

    // The atlas column and row of a hexagon's centre and six corners.
    using Tiles = std::array<Vec2, 7>;

    // Replaces the ground. Tiles count row by row from the atlas's upper left. Seed 0 draws a new ground each time.
    void CreateTerrain(int tile1Id, int tile2Id, float threshold = 0.5f, int seed = 0);
    // A point gets the first tile where the noise is above the threshold.
    static Tiles GetTiles(const PerlinNoise& noise, const Vec3& shift, const Vec3& center, int tile1Id, int tile2Id,
                          float threshold = 0.5f);
    // Makes `mesh` the hexagon around `offset`.
    void SetupMesh(Mesh& mesh, const Vec3& offset, const Tiles& tiles, const PerlinNoise& noise,
                   const Vec3& shift) const;

    LOAM_FIELDS(Component, m_TerrainMeshRendererBase, m_Tile1Id, m_Tile2Id, m_Threshold, m_TerrainHeight)

private:
    void Started() override;
    TerrainMeshRenderer& AddTerrainMeshRenderer();

    Handle<TerrainMeshRenderer> m_TerrainMeshRendererBase;
    std::vector<Handle<TerrainMeshRenderer>> m_TerrainMeshRenderers;
    int m_Tile1Id = 3, m_Tile2Id = 2;
    float m_Threshold = 0.5f, m_TerrainHeight = 0;
};

}  // namespace loam
