#include "engine/render/DrawList.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace loam {
namespace {

constexpr unsigned ClipSides = 0xf;
// The view's left, right, lower and upper sides. What reaches past them is cut here, since Mesa's software driver sends
// a whole draw down its slow path for a single corner that lies outside the view.
constexpr unsigned ViewSides = 0xf0;
// Just inside the view, so that no corner lands beyond it by rounding; what is cut off is far less than a pixel.
constexpr float ViewEdge = 1 - 1.f / 65536;
// Corners that are tested for lying inside or outside the view together, a multiple of a triangle's and a quad's.
constexpr size_t OutsideBlock = 48;
// In native pixels: a smaller area is not worth a batch of its own.
constexpr float LargeMiddle = 150 * 150;
// Where a list merges its batches across its drawables, the plain middles of neighbours join in one batch, so that far
// smaller ones pay, such as those of the board's tiles.
constexpr float MergedMiddle = 50 * 50;
// Lower left, lower right, upper left, upper right.
constexpr std::array<std::uint16_t, 6> QuadIndices{0, 1, 2, 2, 1, 3};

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
    // The sides of the clip are told for each point, since clipping cuts by them.
    if (!isWellInside) return std::nullopt;
    // A margin keeps rounding from putting any one point on the other side from its corners.
    constexpr float Margin = 1e-4f;
    std::array<Vec4, 8> projected;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
        const Vec4 p = projected[i] = m_View.worldToClip * Vec4(corner, 1);
        const float w = p.w * (1 - Margin);
        isWellInside &= p.w > 0 && std::abs(p.x) <= w && std::abs(p.y) <= w && std::abs(p.z) <= w;
    }
    if (isWellInside) return 0;
    if (isClipped) return std::nullopt;
    unsigned beyond = ~0u;
    for (const Vec4& p : projected) {
        const auto past = [&](float a, float b) { return a - b > Margin * (std::abs(a) + std::abs(b)); };
        beyond &= past(-p.w, p.x) << 4 | past(p.x, p.w) << 5 | past(-p.w, p.y) << 6 | past(p.y, p.w) << 7 |
                  past(-p.w, p.z) << 8 | past(p.z, p.w) << 9;
    }
    if (beyond != 0) return beyond;
    return std::nullopt;
}

// Done here once, this takes a third off what a pixel costs without a graphics card. A copy is never enlarged, so that
// a picture is not blurred by being scaled down and up again.
void DrawList::ChooseMipmap(size_t base, std::span<const std::uint16_t> triangles, bool isProjected) {
    float shown = 0, stored = 0;
    for (size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        std::array<Vec2, 3> pixels, texels;
        for (size_t i = 0; i < 3; ++i) {
            const std::uint16_t index = triangles[first + i];
            const Vertex& vertex = m_Vertices.at(base + index);
            const Vec4 p = isProjected ? m_Projected[index] : ToClip(vertex.position);
            if (p.w <= 0) return;
            pixels[i] = Vec2(p) / (2 * p.w) * m_View.pixels;
            texels[i] = vertex.uv * Vec2(m_Texture->size);
        }
        shown += Area(pixels);
        stored += Area(texels);
    }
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
    AddIndices(base, indices, extraUVs, isSolid);
}

void DrawList::AddTriangles(const Mat4& toWorld, std::span<const Corner> corners,
                            std::span<const std::uint16_t> indices, std::span<const ExtraUVs> extraUVs, Memo& memo,
                            std::uint64_t version) {
    if (!m_Material) Use({}, nullptr);
    Memo::Circumstances now{.version = version,
                            .corners = corners.data(),
                            .indices = indices.data(),
                            .cornerCount = corners.size(),
                            .indexCount = indices.size(),
                            .hasExtraUVs = !extraUVs.empty(),
                            .toWorld = toWorld,
                            .worldToClip = m_View.worldToClip,
                            .curvature = m_View.curvature,
                            .eyeZ = m_View.eye.z,
                            .pixels = m_View.pixels,
                            .material = m_Material,
                            .values = m_Values,
                            .hasTexture = m_Texture != nullptr,
                            .hasMipmaps = m_Texture && m_Texture->hasMipmaps,
                            .textureSize = m_Texture ? m_Texture->size : Vec2i(0),
                            .opacity = opacity,
                            .clip = clip,
                            .isCovering = m_IsCovering};
    const bool isSame = now == memo.m_Circumstances;
    if (isSame && memo.m_IsFilled) return AddRemembered(memo);

    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    const size_t firstIndex = m_Indices.size();
    AddTriangles(toWorld, corners, indices, extraUVs);
    memo.m_IsFilled = isSame;
    if (!isSame) {
        memo.m_Circumstances = std::move(now);
        memo.m_Vertices = {};
        memo.m_ExtraUVs = {};
        memo.m_Indices = {};
        return;
    }
    // Only the vertices that a triangle uses are kept, in the order in which they are first used, since the part of a
    // large mesh that shows is often a small one.
    const std::span<const Vertex> added = std::span(m_Vertices).subspan(base);
    constexpr std::uint32_t Unused = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> kept(added.size(), Unused);
    memo.m_Vertices.clear();
    memo.m_ExtraUVs.clear();
    memo.m_Indices.clear();
    for (const std::uint32_t index : std::span(m_Indices).subspan(firstIndex)) {
        std::uint32_t& at = kept[index - base];
        if (at == Unused) {
            at = static_cast<std::uint32_t>(memo.m_Vertices.size());
            memo.m_Vertices.push_back(added[index - base]);
            if (!extraUVs.empty()) memo.m_ExtraUVs.push_back(extraUVs[index - base]);
        }
        memo.m_Indices.push_back(at);
    }
    if (!memo.m_Indices.empty()) memo.m_Blend = m_Batches.back().blend;
}

void DrawList::AddRemembered(const Memo& memo) {
    // Nothing could be seen.
    if (memo.m_Indices.empty()) return;
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    const size_t firstIndex = m_Indices.size();
    m_Vertices.insert(m_Vertices.end(), memo.m_Vertices.begin(), memo.m_Vertices.end());
    m_Indices.resize(firstIndex + memo.m_Indices.size());
    std::ranges::transform(memo.m_Indices, m_Indices.begin() + static_cast<std::ptrdiff_t>(firstIndex),
                           [base](std::uint32_t index) { return base + index; });
    if (!memo.m_ExtraUVs.empty()) {
        m_ExtraUVs.resize(base);
        m_ExtraUVs.insert(m_ExtraUVs.end(), memo.m_ExtraUVs.begin(), memo.m_ExtraUVs.end());
    }
    ExtendBatch(firstIndex, memo.m_Blend, !memo.m_ExtraUVs.empty());
}

void DrawList::AddIndices(std::uint32_t base, std::span<const std::uint16_t> indices,
                          std::span<const ExtraUVs> extraUVs, bool isSolid) {
    const std::span<const Vertex> added = std::span(m_Vertices).subspan(base);
    const size_t firstIndex = m_Indices.size();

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

    AddSeenTriangles(base, indices, m_Outside, extraUVs.empty());
    PairTriangles(firstIndex);

    if (m_Indices.size() == firstIndex) return m_Vertices.resize(base);
    if (!extraUVs.empty()) {
        m_ExtraUVs.resize(base);
        m_ExtraUVs.insert(m_ExtraUVs.end(), extraUVs.begin(), extraUVs.end());
    }
    ExtendBatch(firstIndex, BlendOf(isSolid), !extraUVs.empty());
}

Blend DrawList::BlendOf(bool isSolid) const {
    const Blend blend = m_Material->blend == Blend::Opaque && !isSolid ? Blend::Alpha : m_Material->blend;
    // A material with values of its own may change the alpha in its shader.
    return m_IsCovering && isSolid && blend == Blend::Alpha && m_Material->values.empty() ? Blend::Opaque : blend;
}

void DrawList::AddSeenTriangles(std::uint32_t base, std::span<const std::uint16_t> indices,
                                std::span<const unsigned> outside, bool mayCut) {
    const auto sides = [&](size_t first, size_t count) {
        unsigned any = 0;
        for (size_t i = first; i < first + count; ++i) any |= outside[indices[i]];
        return any;
    };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A pair of triangles that makes a rectangle is cut as one, so that it stays a rectangle.
        if (mayCut && i + 5 < indices.size() && sides(i, 6) & (ClipSides | ViewSides) &&
            AddCutRectangle(base, indices.subspan(i, 6))) {
            i += 3;
            continue;
        }
        const unsigned a = outside[indices[i]], b = outside[indices[i + 1]], c = outside[indices[i + 2]];
        AddSeen({base + indices[i], base + indices[i + 1], base + indices[i + 2]}, a & b & c, a | b | c, mayCut);
    }
}

bool DrawList::AddCutRectangle(std::uint32_t base, std::span<const std::uint16_t> pair) {
    // The pair must make a rectangle whose sides stay upright both in the world and in the view: lower left, lower
    // right, upper left and upper right.
    std::array<std::uint32_t, 4> corners{};
    std::array<Vec4, 4> at;
    size_t count = 0;
    for (const std::uint16_t index : pair) {
        const std::uint32_t vertex = base + index;
        if (std::find(corners.begin(), corners.begin() + static_cast<std::ptrdiff_t>(count), vertex) !=
            corners.begin() + static_cast<std::ptrdiff_t>(count))
            continue;
        if (count == 4) return false;
        corners[count++] = vertex;
    }
    if (count != 4) return false;
    for (size_t i = 0; i < 4; ++i) at[i] = ToClip(m_Vertices[corners[i]].position);
    const auto [left, right] = std::ranges::minmax({at[0].x, at[1].x, at[2].x, at[3].x});
    const auto [bottom, top] = std::ranges::minmax({at[0].y, at[1].y, at[2].y, at[3].y});
    if (left == right || bottom == top) return false;
    std::array<std::uint32_t, 4> placed{};
    std::array<bool, 4> isPlaced{};
    for (size_t i = 0; i < 4; ++i) {
        const bool isLeft = at[i].x == left, isBottom = at[i].y == bottom;
        if (!(isLeft || at[i].x == right) || !(isBottom || at[i].y == top) || at[i].w != at[0].w ||
            std::abs(at[i].z) > at[i].w)
            return false;
        const size_t corner = (isLeft ? 0 : 1) + (isBottom ? 0 : 2);
        if (std::exchange(isPlaced[corner], true)) return false;
        placed[corner] = corners[i];
    }
    const Vec3 low = m_Vertices[placed[0]].position, high = m_Vertices[placed[3]].position;
    if (low.x != m_Vertices[placed[2]].position.x || low.y != m_Vertices[placed[1]].position.y ||
        high.x != m_Vertices[placed[1]].position.x || high.y != m_Vertices[placed[2]].position.y || low.x == high.x ||
        low.y == high.y)
        return false;
    // The cut pair turns the same way as the first triangle did, for the sake of a one-sided material.
    const auto clipOf = [&](std::uint16_t index) {
        return at[static_cast<size_t>(std::find(corners.begin(), corners.end(), base + index) - corners.begin())];
    };
    const Vec2 p0(clipOf(pair[0])), p1(clipOf(pair[1])), p2(clipOf(pair[2]));
    const bool isCounterClockwise = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x) > 0;

    // The share of each side, from the lower left corner, that lies inside both the view and the clip.
    const auto part = [](float from, float to, float low, float high) {
        float a = (low - from) / (to - from), b = (high - from) / (to - from);
        if (a > b) std::swap(a, b);
        return std::pair(std::max(a, 0.f), std::min(b, 1.f));
    };
    const float edge = at[0].w * ViewEdge;
    auto [fromX, toX] = part(left, right, -edge, edge);
    auto [fromY, toY] = part(bottom, top, -edge, edge);
    if (clip) {
        const auto [clipFromX, clipToX] = part(low.x, high.x, clip->min.x, clip->Max().x);
        const auto [clipFromY, clipToY] = part(low.y, high.y, clip->min.y, clip->Max().y);
        fromX = std::max(fromX, clipFromX), toX = std::min(toX, clipToX);
        fromY = std::max(fromY, clipFromY), toY = std::min(toY, clipToY);
    }
    if (fromX >= toX || fromY >= toY) return true;
    const auto first = static_cast<std::uint32_t>(m_Vertices.size());
    for (const float y : {fromY, toY}) {
        for (const float x : {fromX, toX}) {
            const Vertex lower = Between(m_Vertices[placed[0]], m_Vertices[placed[1]], x);
            const Vertex upper = Between(m_Vertices[placed[2]], m_Vertices[placed[3]], x);
            m_Vertices.push_back(Between(lower, upper, y));
        }
    }
    for (const std::uint16_t index : isCounterClockwise ? QuadIndices : std::array<std::uint16_t, 6>{0, 2, 1, 1, 2, 3})
        m_Indices.push_back(first + index);
    return true;
}

void DrawList::AddSeen(std::array<std::uint32_t, 3> triangle, unsigned beyondAll, unsigned beyondAny, bool mayCut) {
    if (beyondAll) return;
    if (beyondAny & (ClipSides | ViewSides) && mayCut)
        AddClipped(triangle, beyondAny);
    else
        m_Indices.insert(m_Indices.end(), triangle.begin(), triangle.end());
}

void DrawList::PairTriangles(size_t firstIndex) {
    if ((m_Indices.size() - firstIndex) % 6 == 0) return;
    const std::uint32_t last = m_Indices.back();
    m_Indices.insert(m_Indices.end(), {last, last, last});
}

void DrawList::AddClipped(std::array<std::uint32_t, 3> triangle, unsigned beyond) {
    // Each side can add one corner to the polygon, and rounding a few more.
    std::array<std::uint32_t, 16> polygon{triangle[0], triangle[1], triangle[2]}, kept{};
    size_t count = 3;
    for (int side = 0; side < 8; ++side) {
        if (!(beyond & 1u << side)) continue;
        const int axis = side / 2 % 2;
        const auto inside = [&](std::uint32_t index) {
            if (side >= 4) {
                const Vec4 p = ToClip(m_Vertices[index].position);
                return side % 2 ? p.w * ViewEdge - p[axis] : p[axis] + p.w * ViewEdge;
            }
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
    AddTriangles(toWorld, corners, QuadIndices);
}

// The shape of nearly every sprite and particle, so it is added without the general path's lists. The sums and tests
// are those of AddTriangles, so that a quad comes out as the same four corners would.
void DrawList::AddQuad(const Mat4& toWorld, const Rect& rect, const Rect& uv, const Color& color) {
    if (!m_Material) Use({}, nullptr);
    const std::array bytes{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * opacity)};
    if (bytes[3] == 0) return;
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    const Vec3 axisX(toWorld[0]), axisY(toWorld[1]), lifted = Vec3(toWorld[2]) * 0.f + Vec3(toWorld[3]);
    std::array<Vertex, 4> quad;
    for (size_t i = 0; i < quad.size(); ++i) {
        const Vec2 part(i % 2, i / 2), position = rect.min + rect.size * part;
        quad[i] = {(axisX * position.x + axisY * position.y) + lifted, uv.min + uv.size * part, bytes, m_Values};
    }
    m_Vertices.insert(m_Vertices.end(), quad.begin(), quad.end());

    if (m_Outside.size() < quad.size()) m_Outside.resize(quad.size());
    if (m_Projected.size() < quad.size()) m_Projected.resize(quad.size());
    MarkOutside(quad, 0);
    if (m_Texture && m_Texture->hasMipmaps) ChooseMipmap(base, std::span(QuadIndices).first(3), true);

    const size_t firstIndex = m_Indices.size();
    const std::span<const unsigned> outside = std::span(m_Outside).first(quad.size());
    if (std::ranges::none_of(outside, std::identity{})) {
        for (const std::uint16_t index : QuadIndices) m_Indices.push_back(base + index);
    } else {
        AddSeenTriangles(base, QuadIndices, outside, true);
        if (m_Indices.size() == firstIndex) return m_Vertices.resize(base);
        PairTriangles(firstIndex);
    }
    ExtendBatch(firstIndex, BlendOf(bytes[3] == 255), false);
}

void DrawList::AddSliced(const Mat4& toWorld, const Rect& rect, const Sprite& sprite, float unitsPerPixel,
                         const Color& color, Memo* memo, std::uint64_t version) {
    const Vec2 low(sprite.border.x, sprite.border.w), high(sprite.border.z, sprite.border.y);
    const Vec2 fit = glm::min(Vec2(unitsPerPixel), rect.size / glm::max(low + high, Vec2(1e-5f)));
    const Vec2 texel = sprite.uv.size / sprite.size;
    const Vec2 lines[] = {rect.min, rect.min + low * fit, rect.Max() - high * fit, rect.Max()};
    const Vec2 uvs[] = {sprite.uv.min, sprite.uv.min + low * texel, sprite.uv.Max() - high * texel, sprite.uv.Max()};

    // Plain colour is several times cheaper to paint than a texture.
    const Rect middle{lines[1], lines[2] - lines[1]};
    const float largeMiddle = m_View.IsAlongZ() ? MergedMiddle : LargeMiddle;
    const bool isMiddlePlain =
        sprite.middle && middle.size.x * middle.size.y > largeMiddle * unitsPerPixel * unitsPerPixel;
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
    if (memo)
        AddTriangles(toWorld, corners, std::span(indices).first(count), {}, *memo, version);
    else
        AddTriangles(toWorld, corners, std::span(indices).first(count));
}

}  // namespace loam
