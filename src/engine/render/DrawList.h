// Triangles in the order in which they are painted, merged into as few batches as that order allows. What lies outside
// the view or is fully transparent is dropped, and clipping cuts the triangles themselves, so it costs no batch.
// Building a list needs no graphics context.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/Material.h"
#include "engine/render/MaterialDefinition.h"
#include "engine/render/Sprite.h"
#include "engine/render/View.h"

namespace loam {

// A corner in the space of the transform that it is added with.
struct Corner {
    Vec3 position{0};
    Vec2 uv{0};
    Color color;
};

// A corner's UV channels 1 to 3.
using ExtraUVs = std::array<Vec2, 3>;

class DrawList {
public:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        std::array<std::uint8_t, 4> color;
        VertexValues values;
    };
    struct Batch {
        std::shared_ptr<const MaterialDefinition> material;
        const Texture* texture = nullptr;
        Blend blend = Blend::Alpha;
        bool hasExtraUVs = false;
        size_t firstIndex = 0, indexCount = 0;
    };

    // What AddTriangles added for one drawable, so that a drawable of many corners which stays the same, such as the
    // ground, costs a copy in each frame rather than its sums. Its owner keeps it; it points into no list.
    class Memo {
    private:
        friend class DrawList;
        // All that what is added depends on, besides the corners' contents, which their version stands for.
        struct Circumstances {
            std::uint64_t version = 0;
            const void *corners = nullptr, *indices = nullptr;
            size_t cornerCount = 0, indexCount = 0;
            bool hasExtraUVs = false;
            Mat4 toWorld{0}, worldToClip{0};
            float curvature = 0, eyeZ = 0;
            Vec2 pixels{0};
            std::shared_ptr<const MaterialDefinition> material;
            VertexValues values{};
            bool hasTexture = false, hasMipmaps = false;
            Vec2i textureSize{0};
            float opacity = 1;
            std::optional<Rect> clip;
            bool isCovering = false;
            bool operator==(const Circumstances&) const = default;
        };
        Circumstances m_Circumstances;
        bool m_IsFilled = false;
        // Those that the triangles use, and their extra UVs when they have any.
        std::vector<Vertex> m_Vertices;
        std::vector<ExtraUVs> m_ExtraUVs;
        // Counted from the first of m_Vertices.
        std::vector<std::uint32_t> m_Indices;
        Blend m_Blend = Blend::Alpha;
    };

    // Where what one drawable adds begins.
    struct Piece {
        const void* owner = nullptr;
        size_t firstVertex = 0, firstIndex = 0;
    };

    // Empties the list, keeping its memory.
    void Begin(const View& view);
    const View& GetView() const { return m_View; }

    // What the following triangles are painted with. A null texture is plain white.
    void Use(const Material& material, const Texture* texture);
    // `extraUVs` is empty or as long as `corners`. Triangles that have them are not cut by the clip.
    void AddTriangles(const Mat4& toWorld, std::span<const Corner> corners, std::span<const std::uint16_t> indices,
                      std::span<const ExtraUVs> extraUVs = {});
    // The same, copied from `memo` when it was filled in the same circumstances: the same list state, arguments and
    // `version` of the corners. The copy holds only the vertices that its triangles use. It is filled once those have
    // been the same twice in a row, so that a drawable that changes in every frame is not copied as well.
    void AddTriangles(const Mat4& toWorld, std::span<const Corner> corners, std::span<const std::uint16_t> indices,
                      std::span<const ExtraUVs> extraUVs, Memo& memo, std::uint64_t version);
    void AddQuad(const Mat4& toWorld, const Rect& rect, const Rect& uv, const Color& color);
    // Lower left, lower right, upper left, upper right.
    void AddQuad(const Mat4& toWorld, const std::array<Corner, 4>& corners);
    // Stretches the sprite's middle over the rectangle. Its borders keep their size, `unitsPerPixel` for each native
    // pixel, and shrink only where the rectangle is too small for them. With a memo, `version` stands for the
    // rectangle, the sprite, the size of its pixels and the colour.
    void AddSliced(const Mat4& toWorld, const Rect& rect, const Sprite& sprite, float unitsPerPixel, const Color& color,
                   Memo* memo = nullptr, std::uint64_t version = 0);

    // Marks where what `owner` adds next begins, so that a painter can tell which parts stay the same from frame to
    // frame. The pieces run on to the next mark, the last to the end of the list.
    void BeginPiece(const void* owner) { m_Pieces.push_back({owner, m_Vertices.size(), m_Indices.size()}); }
    // Empty once batches are merged, which moves triangles across the marks.
    std::span<const Piece> Pieces() const { return m_Pieces; }

    // For a finished list whose view is along Z: lets each batch join an earlier one of its kind unless something
    // between them overlaps it, which leaves the picture as it is. Interfaces alternate between pictures and text all
    // the time.
    void MergeBatches();
    // For a finished list: a short batch in a material's plain shader, between two in the material's own, is painted
    // in theirs, which looks the same, so that the three are one draw call. Figures of both kinds mingle in depth.
    void JoinShortPlainRuns();

    std::span<const Vertex> Vertices() const { return m_Vertices; }
    // In step with the vertices, up to the last one that has any.
    std::span<const ExtraUVs> VertexExtraUVs() const { return m_ExtraUVs; }
    std::span<const std::uint32_t> Indices() const { return m_Indices; }
    std::span<const Batch> Batches() const { return m_Batches; }

    // Multiplies the alpha of all that is added. Whoever changes it, or the clip, restores it afterwards.
    float opacity = 1;
    // Nothing is painted outside this rectangle of world X and Y.
    std::optional<Rect> clip;

private:
    // Sets a bit in m_Outside, from `first` on, for each side of the view and of the clip that each vertex lies beyond,
    // and keeps where ToClip puts it in m_Projected.
    void MarkOutside(std::span<const Vertex> vertices, size_t first);
    Vec4 ToClip(Vec3 world) const;
    // Spares testing each vertex: 0 when all lie inside the view and the clip by some margin, the sides of the view
    // that all lie beyond when there is no clip, or nothing.
    std::optional<unsigned> SharedSides(std::span<const Vertex> vertices) const;
    // Moves the vertices from `base` on to the mipmap that suits the given triangles as a whole, so that a mesh whose
    // first triangle is a thin twig is not drawn from the smallest copy. A parallelogram needs only its first triangle.
    // The corners are in m_Projected when `isProjected`.
    void ChooseMipmap(size_t base, std::span<const std::uint16_t> triangles, bool isProjected);
    // Adds the triangles of the vertices from `base` on that can be seen, and drops those vertices when none can.
    void AddIndices(std::uint32_t base, std::span<const std::uint16_t> indices, std::span<const ExtraUVs> extraUVs,
                    bool isSolid);
    // Drops a triangle that lies wholly beyond one side, given the sides that all and any of its corners lie beyond;
    // cuts one that crosses the clip or a side of the view, when it may; and adds the rest as they are.
    void AddSeen(std::array<std::uint32_t, 3> triangle, unsigned beyondAll, unsigned beyondAny, bool mayCut);
    // Adds the triangles of a list that starts at `base`, given the sides that each of its corners lies beyond.
    void AddSeenTriangles(std::uint32_t base, std::span<const std::uint16_t> indices, std::span<const unsigned> outside,
                          bool mayCut);
    // Cuts a pair of triangles that makes an upright rectangle to the part inside the view and the clip, which stays
    // one rectangle. Tells whether they make one.
    bool AddCutRectangle(std::uint32_t base, std::span<const std::uint16_t> pair);
    // By the sides that any of its corners lie beyond.
    void AddClipped(std::array<std::uint32_t, 3> triangle, unsigned beyond);
    // Mesa's software driver finds rectangles only in a draw of whole pairs of triangles, each pair in its place, so an
    // odd triangle among those added since the given index is followed by one of no size.
    void PairTriangles(size_t firstIndex);
    void AddRemembered(const Memo& memo);
    // How triangles of the current material are blended, given whether all their corners are opaque.
    Blend BlendOf(bool isSolid) const;
    void ExtendBatch(size_t firstIndex, Blend blend, bool hasExtraUVs);

    View m_View;
    std::shared_ptr<const MaterialDefinition> m_Material;
    VertexValues m_Values{};
    const Texture* m_Texture = nullptr;

    std::vector<Vertex> m_Vertices;
    std::vector<ExtraUVs> m_ExtraUVs;
    std::vector<std::uint32_t> m_Indices;
    // What merging batches reorders the indices from.
    std::vector<std::uint32_t> m_UnmergedIndices;
    std::vector<Batch> m_Batches;
    std::vector<Piece> m_Pieces;
    // Of the corners being added.
    std::vector<unsigned> m_Outside;
    std::vector<Vec4> m_Projected;
    // Paints what is added solid without blending, which spares reading what lies below.
    bool m_IsCovering = false;
};

}  // namespace loam
