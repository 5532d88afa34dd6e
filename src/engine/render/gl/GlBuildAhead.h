// Building the driver's programs before a frame needs them. Mesa's software driver compiles a program for each state
// that it first draws in: the program, the blend, depth, which vertex attributes come from arrays, the kinds of
// texture that the program reads and the kind of picture that it paints into. So it is not enough to link the
// programs: each state is drawn once, as a speck in a small picture of its own, or at the window's lower left pixel
// before the frame paints over it.
#pragma once

#include <deque>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/render/gl/GlObjects.h"

namespace loam {

// What a draw's compiled program depends on.
struct GlDrawState {
    const GlProgram* program = nullptr;
    Blend blend = Blend::Alpha;
    bool usesDepth = false, hasExtraUVs = false;
    // GlTexture::Kind of the texture and the mask, zero for one that the program does not read.
    int texture = 0, mask = 0;
    // GlTarget::Kind, zero for the window.
    int target = 0;

    bool operator==(const GlDrawState&) const = default;
};

struct GlDrawStateHash {
    size_t operator()(const GlDrawState& state) const;
};

using GlDrawStates = std::unordered_set<GlDrawState, GlDrawStateHash>;

// Points the attributes of the bound vertex array at vertices in the layout of DrawList, and binds the indices.
void PointVertexAttributes(GLuint vertices, size_t vertexOffset, GLuint extraUVs, size_t extraUVsOffset,
                           GLuint indices);
// Sets the state of a draw, but for the program, the textures and the target.
void SetDrawState(Blend blend, bool usesDepth, bool isOneSided, bool hasExtraUVs);

class GlBuildAhead {
public:
    struct Program {
        const GlProgram* program = nullptr;
        // Whether it is drawn with a texture, rather than plain white.
        bool isTextured = false;
        bool usesDepth = false, isOneSided = false;
        std::vector<Blend> blends;
        // The painter's own, which copies a kept layer: a fan of four corners without attributes, and no texture of
        // the game's.
        bool isLayer = false;
    };
    // A kind of atlas page: its size, and that of its mask if it has one. Only what the driver tells apart matters.
    struct Page {
        Vec2i size{0};
        std::optional<Vec2i> mask;
    };

    // Paints a depth buffer's picture as well where a program uses depth; on the window only where asked.
    GlBuildAhead(const std::vector<Program>& programs, const std::vector<Page>& pages, bool onWindow,
                 bool hasBaseVertex);

    // Draws the states that are left, and not among those known, into a picture of its own, until it has spent that
    // many seconds. Returns whether none are left. It leaves its own vertex array bound.
    bool DrawOffscreen(double seconds, GlDrawStates& known);
    // The same for the window's states, into the framebuffer that is bound: the window's, whose lower left pixel the
    // frame must then paint over.
    bool DrawOnWindow(double seconds, GlDrawStates& known);
    // Offscreen; the window's states are drawn as long as frames paint on it.
    bool IsDone() const { return m_Next[0] == m_Steps[0].size(); }
    // How many states it drew, and how many it found drawn already.
    int Drawn() const { return m_Drawn; }

private:
    struct Step {
        GlDrawState state;
        bool isOneSided = false;
        const GlTexture* texture = nullptr;
        const GlTexture* mask = nullptr;
        // Null for the window.
        GlTarget* target = nullptr;
        bool isLayer = false;
    };

    void Add(const Program& program, GlTarget* target, bool isOnWindow);
    bool Draw(int list, double seconds, GlDrawStates& known);
    void Draw(const Step& step);

    GlName<glGenVertexArrays, glDeleteVertexArrays> m_Layout, m_NoAttributes;
    GlBuffer m_Vertices, m_ExtraUVs, m_Indices;
    bool m_HasBaseVertex = false;
    GlTarget m_Picture, m_Layer, m_Plain, m_WithDepth;
    // White and the lack of a mask, as the painter has them, a coverage, and a page of each kind with its mask.
    std::deque<GlTexture> m_Textures;
    // Offscreen, and on the window.
    std::vector<Step> m_Steps[2];
    size_t m_Next[2] = {0, 0};
    int m_Drawn = 0;
};

}  // namespace loam
