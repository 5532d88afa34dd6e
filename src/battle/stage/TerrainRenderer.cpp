/*
 * Builds a honeycomb ground from noise. CreateTerrain draws one random shift, walks the grid row
 * by row, picks tiles with GetTiles, shapes a scratch mesh with SetupMesh and hands it to a
 * TerrainMeshRenderer, which gathers hexagons until ApplyMesh passes them on as one mesh. Heights
 * and tiles both come from Sample with that same shift, so hexagons that share a corner agree on
 * it without knowing of each other.
 */
#include "battle/stage/TerrainRenderer.h"

#include <limits>

#include "framework/util/XORandom.h"

namespace loam {
namespace {

constexpr float HalfWidth = 0.8660254f, RowStep = 1.5f;
constexpr int AtlasColumns = 8;
constexpr float UVScale = 1.f / AtlasColumns;
constexpr float NoisePeriod = 256;

// X and Z of a hexagon's centre, then of its corners, clockwise from above.
constexpr std::array<Vec2, 7> HexShift{
    {{0, 0}, {0, 1}, {HalfWidth, 0.5f}, {HalfWidth, -0.5f}, {0, -1}, {-HalfWidth, -0.5f}, {-HalfWidth, 0.5f}}};
constexpr std::array<Vec2, 3> Blends{{{1, 0}, {0, 1}, {1, 1}}};

float Sample(const PerlinNoise& noise, const Vec3& shift, Vec2 ground) {
    // The noise leaves 0 to 1 at negative coordinates, so those move on by one period.
    const auto wrapped = [](float value) { return value < 0 ? value + NoisePeriod : value; };
    // One period is enough to lift a negative coordinate: the shift is at least 0, and the
    // leftmost corner, at about -18.2, scales to about -4.5.
    const Vec2 at = Vec2(shift) + ground * TerrainRenderer::NoiseScale;
    return noise.Noise2D(wrapped(at.x), wrapped(at.y), shift.z);
}

// Hexagon points span -1 to 1, so half of one stays within its tile. Rows count downward while V
// grows upward: the centre of tile column 3, row 0 lands at (3.5, 7.5) / 8.
Vec2 AtlasUV(Vec2 hexPoint, Vec2 tile) {
    return (hexPoint / 2.f + Vec2(tile.x + 0.5f, AtlasColumns - 0.5f - tile.y)) * UVScale;
}

}  // namespace

LOAM_REGISTER(TerrainMeshRenderer);
LOAM_REGISTER(TerrainRenderer);

void TerrainMeshRenderer::AppendMesh(const Mesh& mesh, const Vec3& offset) {
    const int first = VerticesCount();
    for (const int index : mesh.triangles) m_Collected.triangles.push_back(static_cast<std::uint16_t>(first + index));
    for (const Vec3& vertex : mesh.vertices) m_Collected.vertices.push_back(vertex + offset);
    for (size_t channel = 0; channel < mesh.uvs.size(); ++channel)
        std::ranges::copy(mesh.uvs[channel], std::back_inserter(m_Collected.uvs[channel]));
}

void TerrainMeshRenderer::ApplyMesh() {
    auto* renderer = GetObject().Get<MeshRenderer>();
    // The move leaves the collected mesh in no certain state, so the clearing below must follow
    // before anything is appended again.
    if (renderer && VerticesCount() > 0) renderer->SetMesh(std::move(m_Collected));
    ClearCache();
}

void TerrainRenderer::Started() {
    if (!m_TerrainMeshRendererBase) return;
    m_TerrainMeshRendererBase->GetObject().SetActive(false);
    CreateTerrain(m_Tile1Id, m_Tile2Id, m_Threshold);
}

void TerrainRenderer::CreateTerrain(int tile1Id, int tile2Id, float threshold, int seed) {
    for (const auto& old : std::exchange(m_TerrainMeshRenderers, {}))
        if (old) old->GetObject().Destroy();

    XORandom random(seed != 0 ? seed : XORandom::RandRange(0, std::numeric_limits<int>::max()));
    // These draws are thrown away, but their number is part of what a seed means: change it and
    // the same seed gives another ground.
    for (int i = 0; i < 10; ++i) random.NextUInt();
    Vec3 shift;
    for (int axis = 0; axis < 3; ++axis) shift[axis] = random.Range(0.f, NoisePeriod);

    const PerlinNoise noise;
    TerrainMeshRenderer* renderer = &AddTerrainMeshRenderer();
    Mesh hexagon;
    for (int row = NearZ; row < FarZ; ++row) {
        for (int column = LeftX; column < RightX; ++column) {
            // Indices are 16 bits wide. The check comes before a hexagon's 18 vertices are added,
            // so a mesh ends at 50018 at most, below 65536. The present 25 rows of 20 hexagons
            // make 9000 vertices and fit in one mesh.
            if (renderer->VerticesCount() > MeshVertexThreshold) {
                renderer->ApplyMesh();
                renderer = &AddTerrainMeshRenderer();
            }
            // Odd rows move right by half a hexagon, so row 1, column 0 is centred at X 0.866, Z
            // 1.5. The bit test gives 1 for negative odd rows too, where a remainder would give
            // -1.
            const Vec3 center = Vec3(2 * column + (row & 1), 0, row) * Vec3(HalfWidth, 0, RowStep);
            SetupMesh(hexagon, center, GetTiles(noise, shift, center, tile1Id, tile2Id, threshold), noise, shift);
            renderer->AppendMesh(hexagon, Vec3(0));
        }
    }
    // The last batch seldom reaches the threshold, so without this call it would stay collected
    // and unseen.
    renderer->ApplyMesh();
}

TerrainRenderer::Tiles TerrainRenderer::GetTiles(const PerlinNoise& noise, const Vec3& shift, const Vec3& center,
                                                 int tile1Id, int tile2Id, float threshold) {
    Tiles tiles;
    for (size_t point = 0; point < tiles.size(); ++point) {
        const int tile =
            Sample(noise, shift, Vec2(center.x, center.z) + HexShift[point]) > threshold ? tile1Id : tile2Id;
        // With 8 columns, tile 10 is column 2 of row 1.
        tiles[point] = Vec2i(tile % AtlasColumns, tile / AtlasColumns);
    }
    return tiles;
}

void TerrainRenderer::SetupMesh(Mesh& mesh, const Vec3& offset, const Tiles& tiles, const PerlinNoise& noise,
                                const Vec3& shift) const {
    mesh.vertices.clear();
    mesh.triangles.clear();
    for (auto& channel : mesh.uvs) channel.clear();

    // Six triangles fan out from the centre, and the last closes the ring with corners 6 and 1.
    // They share no vertices, because a vertex's UVs depend on the triangle it belongs to.
    for (size_t side = 1; side <= 6; ++side) {
        const std::array<size_t, 3> points{0, side, side % 6 + 1};
        for (size_t corner = 0; corner < points.size(); ++corner) {
            const Vec2& local = HexShift[points[corner]];
            const Vec2 ground = Vec2(offset.x, offset.z) + local;
            mesh.triangles.push_back(static_cast<std::uint16_t>(mesh.vertices.size()));
            mesh.vertices.emplace_back(ground.x, Sample(noise, shift, ground) * m_TerrainHeight, ground.y);
            for (size_t channel = 0; channel < points.size(); ++channel)
                mesh.uvs[channel].push_back(AtlasUV(local, tiles[points[channel]]));
            mesh.uvs[3].push_back(Blends[corner]);
        }
    }
}

TerrainMeshRenderer& TerrainRenderer::AddTerrainMeshRenderer() {
    TerrainMeshRenderer& copy = Clone(*m_TerrainMeshRendererBase, m_TerrainMeshRendererBase->GetObject().Parent());
    // The copy comes from a template that Started has switched off.
    copy.GetObject().SetActive(true);
    m_TerrainMeshRenderers.emplace_back(&copy);
    return copy;
}

}  // namespace loam
