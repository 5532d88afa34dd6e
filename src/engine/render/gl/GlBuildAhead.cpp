/*
 * Works out which states the programs may be drawn in and draws one tiny triangle or fan for each,
 * a few at a time within a time budget. The constructor makes small textures and targets of the
 * kinds that matter, and Add combines them with programs and blends into two lists of steps,
 * offscreen and window. DrawOffscreen and DrawOnWindow walk their lists from where the last call
 * stopped. The caller's set of known states goes through both: a state found there is skipped, and
 * one drawn here is added to it.
 */
#include "engine/render/gl/GlBuildAhead.h"

#include <algorithm>
#include <chrono>
#include <tuple>

#include <GLES3/gl32.h>

#include "engine/render/DrawList.h"
#include "engine/render/gl/GlStillLayers.h"

namespace loam {
namespace {

// The attribute locations of Shaders/Common.
constexpr GLuint PositionAt = 0, UVAt = 1, ColorAt = 2, ValuesAt = 3, ExtraUVsAt = 8;

// While a buffer is bound, GL reads the pointer argument as a byte offset into it.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void SetCapability(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

// The driver tells sides that are powers of two from others, and nothing else of the size.
Vec2i Representative(Vec2i size) {
    // A power of two has a single bit set, so 256 becomes 4, while 300 and 0 become 6.
    const auto side = [](int length) { return length > 0 && (length & (length - 1)) == 0 ? 4 : 6; };
    return {side(size.x), side(size.y)};
}

// The size of the picture that a speck is drawn into.
constexpr Vec2i SpeckPicture{6, 6};

}  // namespace

// Mixes in every field that the equality compares. A field added to GlDrawState belongs here too,
// or states that differ in it alone will share a hash.
size_t GlDrawStateHash::operator()(const GlDrawState& state) const {
    size_t hash = std::hash<const void*>{}(state.program);
    for (const int each : {static_cast<int>(state.blend), int{state.usesDepth}, int{state.hasExtraUVs}, state.texture,
                           state.mask, state.target})
        hash = MixHash(hash, std::hash<int>{}(each));
    return hash;
}

// The caller must have its vertex array bound, since that is where the pointers and the index
// buffer are recorded. Which arrays are switched on is left to others: SetDrawState does it for
// the extra UVs.
void PointVertexAttributes(GLuint vertices, size_t vertexOffset, GLuint extraUVs, size_t extraUVsOffset,
                           GLuint indices) {
    using Vertex = DrawList::Vertex;
    const auto attribute = [&](GLuint location, int length, GLenum type, size_t offset) {
        // Bytes are normalised, so a colour byte of 255 reaches the shader as 1.0, while floats
        // pass through as they are.
        glVertexAttribPointer(location, length, type, type != GL_FLOAT, sizeof(Vertex), Offset(vertexOffset + offset));
    };
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    attribute(PositionAt, 3, GL_FLOAT, offsetof(Vertex, position));
    attribute(UVAt, 2, GL_FLOAT, offsetof(Vertex, uv));
    attribute(ColorAt, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    // Four values share one location. They start at 3 and the extra UVs at 8, which leaves room
    // for five groups, or 20 values.
    for (size_t i = 0; i < VertexValueCount / 4; ++i)
        attribute(ValuesAt + i, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, values) + 4 * i);
    // Each pointer remembers the array buffer that was bound when it was set, so binding another
    // here leaves the attributes above on the first.
    glBindBuffer(GL_ARRAY_BUFFER, extraUVs);
    for (GLuint i = 0; i < ExtraUVs().size(); ++i)
        glVertexAttribPointer(ExtraUVsAt + i, 2, GL_FLOAT, false, sizeof(ExtraUVs),
                              Offset(extraUVsOffset + i * sizeof(Vec2)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

// The extra UV switches belong to the bound vertex array, so bind the right one before the call;
// the other settings are global to the context. With the arrays off, the shader reads one constant
// value for all vertices.
void SetDrawState(Blend blend, bool usesDepth, bool isOneSided, bool hasExtraUVs) {
    SetCapability(GL_DEPTH_TEST, usesDepth);
    SetCapability(GL_CULL_FACE, isOneSided);
    SetCapability(GL_BLEND, blend != Blend::Opaque);
    // The source counts in full, so colours must arrive already multiplied by their alpha.
    // Additive keeps the whole of what lies below, and alpha keeps one minus the source's alpha of
    // it. With blending off, the function has no effect.
    glBlendFunc(GL_ONE, blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    for (GLuint i = 0; i < ExtraUVs().size(); ++i)
        hasExtraUVs ? glEnableVertexAttribArray(ExtraUVsAt + i) : glDisableVertexAttribArray(ExtraUVsAt + i);
}

GlBuildAhead::GlBuildAhead(const std::vector<Program>& programs, const std::vector<Page>& pages, bool onWindow,
                           bool hasBaseVertex)
    : m_HasBaseVertex(hasBaseVertex) {
    // A triangle over the middle of the picture, whatever the program makes of its corners.
    DrawList::Vertex corners[3] = {};
    // In clip space this covers the whole square from -1 to 1, since its long side passes through
    // the corner (1, 1). The UVs below come out as (0, 0), (2, 0) and (0, 2).
    const Vec3 positions[3] = {{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}};
    for (int i = 0; i < 3; ++i) {
        corners[i].position = positions[i];
        corners[i].uv = Vec2(positions[i]) * 0.5f + 0.5f;
        corners[i].color = {255, 255, 255, 255};
    }
    const ExtraUVs extra[3] = {};
    // The painter's draws read on past the last index.
    const std::uint16_t indices[8] = {0, 1, 2};
    // Bound before the rest, as the enabled attributes and the index buffer are stored in it.
    glBindVertexArray(m_Layout);
    for (const GLuint location : {PositionAt, UVAt, ColorAt}) glEnableVertexAttribArray(location);
    for (size_t i = 0; i < VertexValueCount / 4; ++i) glEnableVertexAttribArray(ValuesAt + i);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, m_ExtraUVs);
    glBufferData(GL_ARRAY_BUFFER, sizeof extra, extra, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    PointVertexAttributes(m_Vertices, 0, m_ExtraUVs, 0, m_Indices);

    // As the texture cache makes them.
    const std::uint32_t white = ~0u, clear = 0;
    // Add and the ranking below find textures by position: 0 is white, 1 the lack of a mask, 2 the
    // coverage, and pages start at 3. The steps keep pointers to them, which a deque leaves valid
    // as it grows.
    m_Textures.emplace_back().SetRgba({1, 1}, &white);
    m_Textures.emplace_back().SetRgba({1, 1}, &clear);
    Texture coverage{.size = Vec2i(4), .pixels = std::vector<std::uint8_t>(16)};
    m_Textures.emplace_back().SetCoverage(coverage);
    // Bound just to give its texture a size and a layout. Zero is no power of two, so it becomes 6
    // by 6.
    m_Picture.Bind(Representative(Vec2i(0)), false);
    m_Plain.Bind(SpeckPicture, false);
    m_WithDepth.Bind(SpeckPicture, true);
    for (const Page& page : pages) {
        m_Textures.emplace_back().SetPackedSize(Representative(page.size), false);
        // A mask must come straight after its page, because Add pairs them by that order.
        if (page.mask) m_Textures.emplace_back().SetPackedSize(Representative(*page.mask), true);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    m_Layer.Bind(SpeckPicture, false);
    // Filtering is part of a texture's kind, so it has to be set before Add reads the kind below.
    m_Layer.GetTexture().SetFiltered(false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    const bool anyUsesDepth = std::ranges::any_of(programs, &Program::usesDepth);
    // Programs that failed to link are passed over. One that uses depth gets steps in the depth
    // target alone; one that does not is drawn in the plain target, on the window if asked, and
    // also in the depth target when some program of the list needs it.
    for (const Program& program : programs) {
        if (!program.program || !program.program->IsValid()) continue;
        if (program.isLayer) {
            Add(program, &m_Plain, false);
            if (onWindow) Add(program, nullptr, true);
            continue;
        }
        if (!program.usesDepth) Add(program, &m_Plain, false);
        // A pass with depth paints all of its drawables with the depth buffer there.
        if (anyUsesDepth) Add(program, &m_WithDepth, false);
        if (onWindow && !program.usesDepth) Add(program, nullptr, true);
    }
    // What the next screens are likeliest to draw comes first, should the time to spare run out: pictures of the
    // atlases, then text, plain colours and last what feeds an effect; then by the extra UVs and the blend.
    const auto rank = [&](const Step& step) {
        const GlTexture* texture = step.texture;
        const int kind = texture == &m_Textures[2]                                                ? 1
                         : texture == &m_Textures[0]                                              ? 2
                         : texture == &m_Picture.GetTexture() || texture == &m_Layer.GetTexture() ? 3
                                                                                                  : 0;
        return std::tuple(kind, step.state.hasExtraUVs, static_cast<int>(step.state.blend));
    };
    // Sorted before anything is drawn, since m_Next counts into these lists. Equal ranks keep the
    // order in which Add made them.
    for (std::vector<Step>& steps : m_Steps)
        std::ranges::stable_sort(steps, [&](const Step& a, const Step& b) { return rank(a) < rank(b); });
}

// A null target stands for the window and gives the state a target kind of zero. The flag picks
// the list: false is 0, offscreen, and true is 1.
void GlBuildAhead::Add(const Program& program, GlTarget* target, bool isOnWindow) {
    if (program.isLayer) {
        // Kept layers are painted into the picture that feeds an effect, over its background or blended, and those of
        // a pass on the screen are blended over the window's picture.
        for (const Blend blend : program.blends) {
            if (isOnWindow && blend != Blend::Alpha) continue;
            // The mask's kind stays zero in the state, yet a clear texture is still named because
            // Draw binds a mask for every step.
            m_Steps[isOnWindow].push_back({.state = {.program = program.program,
                                                     .blend = blend,
                                                     .texture = m_Layer.GetTexture().Kind(),
                                                     .target = target ? target->Kind() : 0},
                                           .texture = &m_Layer.GetTexture(),
                                           .mask = &m_Textures[1],
                                           .target = target,
                                           .isLayer = true});
        }
        return;
    }
    const GlTexture& white = m_Textures[0];
    const GlTexture& noMask = m_Textures[1];
    // What it may read: white, or a page with its mask, the text's coverage, or a picture for an effect.
    std::vector<std::pair<const GlTexture*, const GlTexture*>> textures;
    if (!program.isTextured) {
        textures.emplace_back(&white, &noMask);
    } else {
        textures.emplace_back(&m_Textures[2], &noMask);
        textures.emplace_back(&m_Picture.GetTexture(), &noMask);
        for (size_t i = 3; i < m_Textures.size(); ++i) {
            // The low three bits of Kind hold the layout, and 3 is the red and green one that
            // masks have. With a page at 3 and its mask at 4, the two form one pair and the loop
            // goes on at 5.
            const bool hasMask = i + 1 < m_Textures.size() && (m_Textures[i + 1].Kind() & 7) == 3;
            textures.emplace_back(&m_Textures[i], hasMask ? &m_Textures[i + 1] : &noMask);
            if (hasMask) ++i;
        }
    }
    const GlProgram& gl = *program.program;
    std::vector<Step>& steps = m_Steps[isOnWindow];
    for (const Blend blend : program.blends) {
        for (const bool hasExtraUVs : {false, true}) {
            if (hasExtraUVs && !gl.ReadsExtraUVs()) continue;
            for (const auto& [texture, mask] : textures) {
                // What the program does not read counts as zero, so that textures which make no
                // difference to it give equal states.
                Step step{.state = {.program = &gl,
                                    .blend = blend,
                                    .usesDepth = program.usesDepth,
                                    .hasExtraUVs = hasExtraUVs,
                                    .texture = gl.ReadsTexture() ? texture->Kind() : 0,
                                    .mask = gl.ReadsMask() ? mask->Kind() : 0,
                                    .target = target ? target->Kind() : 0},
                          .isOneSided = program.isOneSided,
                          .texture = texture,
                          .mask = mask,
                          .target = target};
                // Keeps the first of equal states: a program that reads neither texture nor mask
                // ends with one step for each blend and choice of extra UVs, however many pages
                // there are.
                if (std::ranges::find(steps, step.state, &Step::state) == steps.end()) steps.push_back(step);
            }
        }
    }
}

bool GlBuildAhead::DrawOffscreen(double seconds, GlDrawStates& known) {
    return Draw(0, seconds, known);
}

// The scissor confines the specks to one pixel while the viewport keeps its usual size for them.
// Afterwards the scissor test is off and the viewport is still 6 by 6, so the caller has to set
// its own before it paints.
bool GlBuildAhead::DrawOnWindow(double seconds, GlDrawStates& known) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glViewport(0, 0, SpeckPicture.x, SpeckPicture.y);
    const bool isDone = Draw(1, seconds, known);
    glDisable(GL_SCISSOR_TEST);
    return isDone;
}

// The clock is read before each step, so the last one may run past the end, and a budget of zero
// draws nothing. The position survives between calls, which lets the next one carry on.
bool GlBuildAhead::Draw(int list, double seconds, GlDrawStates& known) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    glBindVertexArray(m_Layout);
    const GlTarget* bound = nullptr;
    std::vector<Step>& steps = m_Steps[list];
    size_t& next = m_Next[list];
    for (; next < steps.size() && Clock::now() < end; ++next) {
        const Step& step = steps[next];
        // Inserting both asks and records: it fails for a state that has been drawn elsewhere, and
        // the step is then passed over without a draw.
        if (!known.insert(step.state).second) continue;
        // Binds a target only when it differs from the last one. A window step has none and paints
        // into whatever framebuffer the caller has bound.
        if (step.target && step.target != std::exchange(bound, step.target)) {
            step.target->Bind(SpeckPicture, step.target == &m_WithDepth);
            glViewport(0, 0, SpeckPicture.x, SpeckPicture.y);
        }
        Draw(step);
        ++m_Drawn;
    }
    return next == steps.size();
}

void GlBuildAhead::Draw(const Step& step) {
    const GlProgram& program = *step.state.program;
    program.Use();
    // Where the program takes a view, the triangle lies in front of it.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const GlProgram::Uniform& uniform : program.Uniforms()) {
        if (uniform.type == GL_FLOAT_MAT4)
            glUniformMatrix4fv(uniform.location, 1, false, identity);
        else if (step.isLayer)
            uniform.Set(Vec4(-1, -1, 2, 2));
    }
    // Unit 1 matches the value that GlProgram gives u_Mask. Unit 0 comes last so that it stays the
    // active one for later texture calls.
    glActiveTexture(GL_TEXTURE1);
    step.mask->Bind();
    glActiveTexture(GL_TEXTURE0);
    step.texture->Bind();
    SetDrawState(step.state.blend, step.state.usesDepth, step.isOneSided, step.state.hasExtraUVs);
    // The specks lie at the same depth, so what an earlier one left would make GL's default
    // less-than test reject this one.
    if (step.state.usesDepth) glClear(GL_DEPTH_BUFFER_BIT);
    if (step.isLayer) {
        // The fan has no vertex data, so it uses an array object without any. The usual one
        // returns at once, since the next step's SetDrawState changes the arrays of whichever is
        // bound.
        glBindVertexArray(m_NoAttributes);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        glBindVertexArray(m_Layout);
    } else if (m_HasBaseVertex)
        glDrawRangeElementsBaseVertex(GL_TRIANGLES, 0, 2, 3, GL_UNSIGNED_SHORT, nullptr, 0);
    else
        glDrawRangeElements(GL_TRIANGLES, 0, 2, 3, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace loam
