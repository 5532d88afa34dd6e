#include "engine/render/DrawList.h"

#include <limits>
#include <utility>

namespace loam {
namespace {

constexpr unsigned ClipSides = 0xf;
// Corners that are tested for lying inside or outside the view together, a multiple of a triangle's and a quad's.
constexpr size_t OutsideBlock = 48;
// In native pixels: a smaller area is not worth a batch of its own.
constexpr float LargeMiddle = 150 * 150;

float Area(const std::array<Vec2, 3>& triangle) {
    const Vec2 a = triangle[1] - triangle[0], b = triangle[2] - triangle[0];
    return std::abs(a.x * b.y - a.y * b.x) / 2;
}

DrawList::Vertex Between(DrawList::Vertex from, const DrawList::Vertex& to, float t) {
    from.position = Lerp(from.position, to.position, t);
    from.uv = Lerp(from.uv, to.uv, t);
    for (size_t i = 0; i < 4; ++i) from.color[i] = ToByte(Lerp<float>(from.color[i], to.color[i], t) / 255);
    return from;
}

}  // namespace

void DrawList::Begin(const View& view) {
    m_View = view;
    m_Material = nullptr;
    m_Vertices.clear();
    m_ExtraUVs.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Pieces.clear();
    opacity = 1;
    clip.reset();
}

void DrawList::Use(const Material& material, const Texture* texture) {
    const Material& used = material ? material : Material::Default();
    if (m_Material != used.Definition()) m_Material = used.Definition();
    m_Values = used.PerObjectValues();
    m_Texture = texture;
}

Vec4 DrawList::ToClip(Vec3 world) const {
    return m_View.ToClip(world, m_Material->isWorld);
}

void DrawList::MarkOutside(std::span<const Vertex> vertices, size_t first) {
    // Kept in locals, which the compiler would otherwise read again for every point.
    const Mat4 worldToClip = m_View.worldToClip;
    const bool isBent = m_Material->isWorld;
    const float curvature = m_View.curvature, eyeZ = m_View.eye.z;
    const bool isClipped = clip.has_value();
    const Vec2 low = isClipped ? clip->min : Vec2(0), high = isClipped ? clip->Max() : Vec2(0);
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec3 world = vertices[i].position;
        unsigned sides = 0;
        if (isClipped)
            sides = (world.x < low.x) | (world.x > high.x) << 1 | (world.y < low.y) << 2 | (world.y > high.y) << 3;
        if (isBent) world.y -= curvature * (world.z - eyeZ) * (world.z - eyeZ);
        const Vec4 p = m_Projected[first + i] = worldToClip * Vec4(world, 1);
        // Most points lie inside the view, which one test of each axis tells.
        if (std::abs(p.x) <= p.w && std::abs(p.y) <= p.w && std::abs(p.z) <= p.w)
            m_Outside[first + i] = sides;
        else
            m_Outside[first + i] = sides | (p.x < -p.w) << 4 | (p.x > p.w) << 5 | (p.y < -p.w) << 6 | (p.y > p.w) << 7 |
                                   (p.z < -p.w) << 8 | (p.z > p.w) << 9;
    }
}

std::optional<unsigned> DrawList::SharedSides(std::span<const Vertex> vertices) const {
    // The bounds of the points as ToClip sees them, bent. Past the bend the view is a convex shape, and so is the clip,
    // so a box whose corners lie inside holds all the points. Each side of the view is a plane, so a box whose corners
    // all lie beyond one has all the points beyond it.
    const bool isBent = m_Material->isWorld, isClipped = clip.has_value();
    const float curvature = m_View.curvature, eyeZ = m_View.eye.z;
    Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    Vec2 flatLow = low, flatHigh = high;
    for (const Vertex& vertex : vertices) {
        Vec3 bent = vertex.position;
        if (isClipped) {
            flatLow = glm::min(flatLow, Vec2(bent));
            flatHigh = glm::max(flatHigh, Vec2(bent));
        }
        if (isBent) bent.y -= curvature * (bent.z - eyeZ) * (bent.z - eyeZ);
        low = glm::min(low, bent);
        high = glm::max(high, bent);
    }
    bool isWellInside = !isClipped || (flatLow.x >= clip->min.x && flatLow.y >= clip->min.y &&
                                       flatHigh.x <= clip->Max().x && flatHigh.y <= clip->Max().y);
    // A margin keeps rounding from putting any one point on the other side from its corners.
    constexpr float Margin = 1e-4f;
    unsigned beyond = ~0u;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
        const Vec4 p = m_View.worldToClip * Vec4(corner, 1);
        const float w = p.w * (1 - Margin);
        isWellInside &= p.w > 0 && std::abs(p.x) <= w && std::abs(p.y) <= w && std::abs(p.z) <= w;
        const auto past = [&](float a, float b) { return a - b > Margin * (std::abs(a) + std::abs(b)); };
        beyond &= past(-p.w, p.x) << 4 | past(p.x, p.w) << 5 | past(-p.w, p.y) << 6 | past(p.y, p.w) << 7 |
                  past(-p.w, p.z) << 8 | past(p.z, p.w) << 9;
    }
    if (isWellInside) return 0;
    // The sides of the clip are told for each point, since clipping cuts by them.
    if (beyond != 0 && !isClipped) return beyond;
    return std::nullopt;
}

// Done here once, this takes a third off what a pixel costs without a graphics card. A copy is never enlarged, so that
// a picture is not blurred by being scaled down and up again.
void DrawList::ChooseMipmap(size_t base, std::span<const std::uint16_t> triangle, bool isProjected) {
    std::array<Vec2, 3> pixels, texels;
    for (size_t i = 0; i < 3; ++i) {
        const Vertex& vertex = m_Vertices.at(base + triangle[i]);
        const Vec4 p = isProjected ? m_Projected[triangle[i]] : ToClip(vertex.position);
        if (p.w <= 0) return;
        pixels[i] = Vec2(p) / (2 * p.w) * m_View.pixels;
        texels[i] = vertex.uv * Vec2(m_Texture->size);
    }
    const float shown = Area(pixels), stored = Area(texels);
    if (stored <= 4 * shown) return;
    const bool isQuarter = stored > 16 * shown;
    for (Vertex& vertex : std::span(m_Vertices).subspan(base)) {
        const Vec2 aboveCopies = vertex.uv - Vec2(0, 1 / 3.f);
        vertex.uv = isQuarter ? aboveCopies / 4.f + Vec2(0.5f, 0) : aboveCopies / 2.f;
    }
}

void DrawList::AddTriangles(const Mat4& toWorld, std::span<const Corner> corners,
                            std::span<const std::uint16_t> indices, std::span<const ExtraUVs> extraUVs) {
    if (!m_Material) Use({}, nullptr);
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    const size_t firstIndex = m_Indices.size();

    // Written in place, which spares a check of the capacity and a copy for each corner.
    m_Vertices.resize(base + corners.size());
    const std::span<Vertex> added = std::span(m_Vertices).subspan(base);
    // Neighbouring corners mostly share their colour, and so its bytes.
    std::array<std::uint8_t, 4> bytes{};
    const Vec3 axisX(toWorld[0]), axisY(toWorld[1]), axisZ(toWorld[2]), origin(toWorld[3]);
    bool isSeen = false, isSolid = true;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& [position, uv, color] = corners[i];
        if (i == 0 || color != corners[i - 1].color) {
            bytes = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * opacity)};
            isSeen |= bytes[3] > 0;
            isSolid &= bytes[3] == 255;
        }
        // As toWorld * Vec4(position, 1) adds up its terms, without the fourth row.
        Vertex& vertex = added[i];
        vertex.position = (axisX * position.x + axisY * position.y) + (axisZ * position.z + origin);
        vertex.uv = uv;
        vertex.color = bytes;
        vertex.values = m_Values;
    }
    if (!isSeen) return m_Vertices.resize(base);

    // A large mesh goes by blocks, most of which lie well inside the view or wholly beyond one of its sides. Such a
    // block does not tell the other sides that its points lie beyond, so a triangle that reaches into another block may
    // be kept though it lies outside; the painter's own clipping then drops it.
    m_Outside.resize(added.size());
    // Only grown, since a mesh of many corners comes each frame among sprites of few.
    if (m_Projected.size() < added.size()) m_Projected.resize(added.size());
    bool isProjected = true;
    for (size_t first = 0; first < added.size(); first += OutsideBlock) {
        const std::span<const Vertex> block = added.subspan(first, std::min(OutsideBlock, added.size() - first));
        const std::optional<unsigned> shared = block.size() > 8 ? SharedSides(block) : std::nullopt;
        isProjected &= !shared;
        if (shared)
            std::fill_n(m_Outside.begin() + static_cast<std::ptrdiff_t>(first), block.size(), *shared);
        else
            MarkOutside(block, first);
    }
    if (m_Texture && m_Texture->hasMipmaps && indices.size() >= 3) ChooseMipmap(base, indices, isProjected);

    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const unsigned a = m_Outside.at(indices[i]), b = m_Outside.at(indices[i + 1]), c = m_Outside.at(indices[i + 2]);
        if (a & b & c) continue;
        const std::array triangle{base + indices[i], base + indices[i + 1], base + indices[i + 2]};
        if ((a | b | c) & ClipSides && extraUVs.empty())
            AddClipped(triangle);
        else
            for (const std::uint32_t index : triangle) m_Indices.push_back(index);
    }

    if (m_Indices.size() == firstIndex) return m_Vertices.resize(base);
    if (!extraUVs.empty()) {
        m_ExtraUVs.resize(base);
        m_ExtraUVs.insert(m_ExtraUVs.end(), extraUVs.begin(), extraUVs.end());
    }
    Blend blend = m_Material->blend == Blend::Opaque && !isSolid ? Blend::Alpha : m_Material->blend;
    // A material with values of its own may change the alpha in its shader.
    if (m_IsCovering && isSolid && blend == Blend::Alpha && m_Material->values.empty()) blend = Blend::Opaque;
    ExtendBatch(firstIndex, blend, !extraUVs.empty());
}

void DrawList::AddClipped(std::array<std::uint32_t, 3> triangle) {
    // Each side can add one corner to the polygon, and rounding a few more.
    std::array<std::uint32_t, 16> polygon{triangle[0], triangle[1], triangle[2]}, kept{};
    size_t count = 3;
    for (int side = 0; side < 4; ++side) {
        const int axis = side / 2;
        const auto inside = [&](std::uint32_t index) {
            const float at = m_Vertices[index].position[axis];
            return side % 2 ? clip->Max()[axis] - at : at - clip->min[axis];
        };
        size_t keptCount = 0;
        for (size_t i = 0; i < count; ++i) {
            const std::uint32_t from = polygon[i], to = polygon[(i + 1) % count];
            const float a = inside(from), b = inside(to);
            if (a >= 0) kept[keptCount++] = from;
            if (a * b >= 0) continue;
            kept[keptCount++] = static_cast<std::uint32_t>(m_Vertices.size());
            // Always from the inner end, so that two triangles cut their shared edge at the very same point.
            m_Vertices.push_back(a > 0 ? Between(m_Vertices[from], m_Vertices[to], a / (a - b))
                                       : Between(m_Vertices[to], m_Vertices[from], b / (b - a)));
        }
        polygon = kept;
        count = keptCount;
    }
    for (size_t i = 2; i < count; ++i) m_Indices.insert(m_Indices.end(), {polygon[0], polygon[i - 1], polygon[i]});
}

void DrawList::ExtendBatch(size_t firstIndex, Blend blend, bool hasExtraUVs) {
    const Batch* last = m_Batches.empty() ? nullptr : &m_Batches.back();
    if (!last || last->material != m_Material || last->texture != m_Texture || last->blend != blend ||
        last->hasExtraUVs != hasExtraUVs)
        m_Batches.push_back({m_Material, m_Texture, blend, hasExtraUVs, firstIndex});
    m_Batches.back().indexCount = m_Indices.size() - m_Batches.back().firstIndex;
}

void DrawList::AddQuad(const Mat4& toWorld, const std::array<Corner, 4>& corners) {
    static constexpr std::uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    AddTriangles(toWorld, corners, indices);
}

void DrawList::AddQuad(const Mat4& toWorld, const Rect& rect, const Rect& uv, const Color& color) {
    const auto at = [&](Vec2 part) { return Corner{{rect.min + rect.size * part, 0}, uv.min + uv.size * part, color}; };
    AddQuad(toWorld, {at({0, 0}), at({1, 0}), at({0, 1}), at({1, 1})});
}

void DrawList::AddSliced(const Mat4& toWorld, const Rect& rect, const Sprite& sprite, float unitsPerPixel,
                         const Color& color) {
    const Vec2 low(sprite.border.x, sprite.border.w), high(sprite.border.z, sprite.border.y);
    const Vec2 fit = glm::min(Vec2(unitsPerPixel), rect.size / glm::max(low + high, Vec2(1e-5f)));
    const Vec2 texel = sprite.uv.size / sprite.size;
    const Vec2 lines[] = {rect.min, rect.min + low * fit, rect.Max() - high * fit, rect.Max()};
    const Vec2 uvs[] = {sprite.uv.min, sprite.uv.min + low * texel, sprite.uv.Max() - high * texel, sprite.uv.Max()};

    // Plain colour is several times cheaper to paint than a texture.
    const Rect middle{lines[1], lines[2] - lines[1]};
    const bool isMiddlePlain =
        sprite.middle && middle.size.x * middle.size.y > LargeMiddle * unitsPerPixel * unitsPerPixel;
    if (isMiddlePlain) {
        // Where it is solid it hides what lies below, just as blending it would.
        const Texture* texture = std::exchange(m_Texture, nullptr);
        m_IsCovering = true;
        AddQuad(toWorld, middle, {}, color * *sprite.middle);
        m_IsCovering = false;
        m_Texture = texture;
    }

    std::array<Corner, 16> corners;
    std::array<std::uint16_t, 54> indices{};
    size_t count = 0;
    for (int i = 0; i < 16; ++i) {
        const int x = i % 4, y = i / 4;
        corners[i] = {{lines[x].x, lines[y].y, 0}, {uvs[x].x, uvs[y].y}, color};
        if (x == 3 || y == 3 || lines[x].x == lines[x + 1].x || lines[y].y == lines[y + 1].y) continue;
        if (isMiddlePlain && x == 1 && y == 1) continue;
        for (const int step : {0, 1, 4, 4, 1, 5}) indices[count++] = static_cast<std::uint16_t>(i + step);
    }
    AddTriangles(toWorld, corners, std::span(indices).first(count));
}

}  // namespace loam
