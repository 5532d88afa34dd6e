#include "engine/render/gl/GlPainter.h"

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include <GLES3/gl32.h>

#include "engine/Engine.h"
#include "engine/platform/Heap.h"
#include "engine/render/BuildAhead.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"

namespace loam {
namespace {

// The attribute locations of Shaders/Common.
constexpr GLuint PositionAt = 0, UVAt = 1, ColorAt = 2, ValuesAt = 3;

// What a frame painted on the window spends at most on building ahead the states that only the window has, past the
// one draw that may overrun it.
constexpr double BuildAheadOnWindowSeconds = 0.004;

// The frames without a compile after which the driver may let go of its compiler, which holds megabytes of built-in
// functions. It costs the next compile a few milliseconds to read them again, so a screen that is still compiling
// keeps it.
constexpr int FramesToReleaseCompiler = 30;

// A wait shorter than this for a picture is not worth painting the next one ahead.
constexpr double LeastWaitToPaintAhead = 0.001;

// A frame that paints only what changed paints it as at most this many rectangles, each of which costs all the draw
// calls again. Changes closer than the gap share one.
constexpr size_t MostParts = 16;
constexpr int PartGap = 8;
// A picture for an effect that changed in more than this share is painted whole, and may be painted ahead.
constexpr double MostSourceShare = 0.5;
// How many frames after such a change its triangles are not compared.
constexpr int UncomparedAfterMuchChange = 15;
// An effect on the screen is kept once it and the picture that it reads have stayed the same for this many frames, as
// the still runs of a pass are.
constexpr int EffectSettleFrames = 30;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void SetCapability(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

void Clear(const Color& color) {
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Copies a kept layer, pixel for pixel, into its place in the pass. A texel lies under each pixel's centre, so the
// nearest is the one to take: a layer is sampled without filtering, which costs the driver less than a fetch by the
// pixel's place. It is drawn as a fan of four corners, which Mesa's software driver paints as a rectangle.
constexpr const char* LayerShader = R"(
VARYING vec2 v_UV;
#ifdef VERTEX
uniform vec4 u_Rect;  // the lower left and the size, in clip space
void main() {
    v_UV = vec2(gl_VertexID == 1 || gl_VertexID == 2, gl_VertexID >= 2);
    gl_Position = vec4(u_Rect.xy + v_UV * u_Rect.zw, 0.0, 1.0);
}
#else
precision highp sampler2D;
uniform sampler2D u_Layer;
out vec4 o_Color;
void main() {
    o_Color = texture(u_Layer, v_UV);
}
#endif
)";

GlProgram::Uniform UniformOf(const GlProgram& program, std::string_view name) {
    const auto found = std::ranges::find(program.Uniforms(), name, &GlProgram::Uniform::name);
    return found != program.Uniforms().end() ? *found : GlProgram::Uniform{};
}

// From a version such as "OpenGL ES 3.2 Mesa 22.3.6".
bool IsAtLeastVersion32(const char* version) {
    constexpr std::string_view Prefix = "OpenGL ES ";
    if (!version || !std::string_view(version).starts_with(Prefix)) return false;
    const char* const at = version + Prefix.size();
    const char* const end = at + std::strlen(at);
    int major = 0, minor = 0;
    const auto [dot, error] = std::from_chars(at, end, major);
    if (error != std::errc{} || dot == end || *dot != '.') return false;
    if (std::from_chars(dot + 1, end, minor).ec != std::errc{}) return false;
    return major > 3 || (major == 3 && minor >= 2);
}

ShaderSource VariantOf(const ShaderSource& shader, bool isTextured) {
    return {shader.name, (isTextured ? "" : "#define UNTEXTURED\n") + shader.text};
}

bool UsesDepth(const Pass& pass) {
    return std::ranges::any_of(pass.list.Batches(), [](const auto& batch) { return batch.material->usesDepth; });
}

}  // namespace

GlPainter::GlPainter() : m_LayerProgram({"StillLayer", LayerShader}), m_LayerRect(UniformOf(m_LayerProgram, "u_Rect")) {
    glBindVertexArray(m_Layout);
    for (const GLuint location : {PositionAt, UVAt, ColorAt}) glEnableVertexAttribArray(location);
    for (size_t i = 0; i < VertexValueCount / 4; ++i) glEnableVertexAttribArray(ValuesAt + i);

    m_HasBaseVertex = IsAtLeastVersion32(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    m_HasCopyImage = m_HasBaseVertex;

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
}

bool GlPainter::PaintToWindow(const Frame& frame, Vec2i size, const Rect& area, bool mayKeepWindow, bool isLastHeld) {
    PrepareOnce(frame, size);
    // The window has no depth buffer, which lets the driver drop what a solid triangle covers.
    const bool needsDepth = std::ranges::any_of(
        m_Plans, [](const PassPlan& plan) { return plan.isPainted && !plan.source && plan.usesDepth; });
    // What the window showed is gone once it is shown, so a picture that may be painted again in part is kept
    // offscreen.
    const bool mayPaintPart = m_Parts || m_PaintsExact || AreEffectsAsKept(frame);
    m_WindowParts.reset();
    if (Vec2(size) == area.size && !needsDepth && !mayPaintPart) {
        Paint(frame, nullptr, area, true);
        m_WindowShown.reset();
        return true;
    }
    // Copying the picture costs about as much as painting a plain one over the whole window, and showing it more.
    const bool isUnchanged = m_Parts && m_Parts->empty();
    PaintOffscreen(frame, size, true);
    if (mayKeepWindow && isUnchanged) return false;
    // The copy reads the offscreen picture, which a frame that painted nothing may have left unbound.
    m_Offscreen.Bind(size, false);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const Vec2i min = area.min, max = area.Max();
    const bool isPixelForPixel = max - min == size;
    // The driver copies what it is asked to pixel by pixel, and the window's picture is most of a frame's cost where
    // little changes, as in a paused battle. Only a copy pixel for pixel can be cut into parts that match the whole.
    const bool isShownKept = isPixelForPixel && m_WindowShown && m_WindowShown->first == area &&
                             m_WindowShown->second == size && m_ChangedSinceWindow;
    const auto changed = isShownKept ? std::exchange(m_ChangedSinceWindow, std::vector<PixelRect>()) : std::nullopt;
    m_WindowShown = {area, size};
    m_ChangedSinceWindow.emplace();
    if (changed) {
        // The changed parts within the picture, in the window's pixels.
        std::vector<WindowPart> parts;
        for (const PixelRect& part : *changed) {
            const Vec2i low = glm::clamp(part.min, Vec2i(0), size), high = glm::clamp(part.max, Vec2i(0), size);
            if (high.x > low.x && high.y > low.y) parts.push_back({min + low, high - low});
        }
        if (isLastHeld) {
            for (const WindowPart& part : parts) {
                const Vec2i from = part.min - min, to = from + part.size;
                glBlitFramebuffer(from.x, from.y, to.x, to.y, part.min.x, part.min.y, part.min.x + part.size.x,
                                  part.min.y + part.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
        }
        if (mayKeepWindow) m_WindowParts = std::move(parts);
        if (isLastHeld) return true;
    }
    // The copy covers the picture's area, so only the bands beside it are cleared: a scissor past the window's edge
    // stops at it. A copy pixel for pixel reads each pixel's own, which the driver does for less without filtering.
    constexpr int Far = 1 << 16;
    for (const auto& [low, high] : {std::pair{Vec2i(0, 0), Vec2i(min.x, Far)},
                                    {Vec2i(max.x, 0), Vec2i(Far, Far)},
                                    {Vec2i(min.x, 0), Vec2i(max.x, min.y)},
                                    {Vec2i(min.x, max.y), Vec2i(max.x, Far)}}) {
        if (high.x <= low.x || high.y <= low.y) continue;
        glEnable(GL_SCISSOR_TEST);
        glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
        Clear({0, 0, 0});
    }
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, size.x, size.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT,
                      isPixelForPixel ? GL_NEAREST : GL_LINEAR);
    return true;
}

void GlPainter::PaintOffscreen(const Frame& frame, Vec2i size, bool mayPaintAhead) {
    Paint(frame, &m_Offscreen, {{0, 0}, size}, mayPaintAhead);
}

Picture GlPainter::ReadOffscreen(Vec2i size) {
    Picture picture{size, std::vector<std::uint8_t>(size_t{4} * size.x * size.y)};
    ReadOffscreenRows(size, 0, size.y, picture.pixels.data());
    return picture;
}

void GlPainter::ReadOffscreenRows(Vec2i size, int firstRow, int rows, std::uint8_t* pixels) {
    m_Offscreen.Bind(size, false);
    glReadPixels(0, firstRow, size.x, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    for (size_t i = 3; i < size_t{4} * size.x * rows; i += 4) pixels[i] = 255;
}

void GlPainter::Prepare(const Frame& frame, Vec2i size) {
    if (!m_Run.IsAlive()) {
        m_Run = Application::Current().GetLife();
        m_Textures.Clear();
        m_ProgramsOf.clear();
        m_BuildAhead.reset();
        m_StillLayers.clear();
        m_ScreenLayers.clear();
        m_StillEffects.clear();
        // They show the last run's world.
        m_EffectSources.clear();
        m_Kept.clear();
        m_IsKeptShown = false;
        m_Under = {};
    }
    const auto passes = frame.Passes();
    if (m_LooksOf != &frame || m_LooksBuild != frame.BuildNumber()) PassLooks(frame);
    m_Plans.assign(passes.size(), {});
    m_TriangleBoxes.clear();
    // A frame whose painting stopped half-way, at an error, is not taken up again.
    m_Progress = {};
    // A pass reads the picture of the one painted before it, if that has one.
    bool readsPicture = false, isScreenPainted = false;
    size_t sources = 0, readsLook = 0;
    for (size_t i = 0; i < passes.size(); ++i) {
        const Pass& pass = passes[i];
        PassPlan& plan = m_Plans[i];
        const bool isBlank =
            pass.target == Pass::Target::Screen && pass.list.Batches().empty() && pass.background.a == 0;
        plan.look = m_PassLooks[i].first;
        plan.frameLook = m_PassLooks[i].second;
        plan.chainLook = plan.look;
        if (pass.isHidden || isBlank) continue;
        plan.isPainted = true;
        plan.readsPicture = readsPicture;
        plan.readsLook = readsPicture ? readsLook : 0;
        if (readsPicture) plan.chainLook = MixHash(plan.look, readsLook);
        plan.usesDepth = UsesDepth(pass);
        plan.min = glm::round(pass.screenRegion.min * Vec2(size));
        plan.size = glm::max(glm::round(pass.screenRegion.size * Vec2(size) * pass.resolution), 1.f);
        if (pass.target == Pass::Target::NextPass) {
            plan.source = sources++;
            // Only a picture of the pass's own, with nothing below it but the background, can be painted in layers.
            if (!readsPicture) plan.layers = &m_StillLayers[*plan.source];
        } else {
            plan.isFirstOnScreen = !std::exchange(isScreenPainted, true);
            // A pass on the screen keeps its still runs too, painted over nothing and blended over what lies below.
            if (!readsPicture) plan.layers = &m_ScreenLayers[i];
        }
        readsPicture = plan.source.has_value();
        readsLook = plan.chainLook;
    }
    std::erase_if(m_ScreenLayers, [&](const auto& each) {
        return each.first >= passes.size() || m_Plans[each.first].layers != &each.second;
    });
    Upload(frame);
    for (size_t i = 0; i < passes.size(); ++i) {
        if (!m_Plans[i].isPainted) continue;
        const auto still = PlanStillEffect(i, passes[i], m_Plans[i]);
        m_Plans[i].runs = still ? *still : PlanRuns(passes[i], m_Plans[i]);
    }
    std::erase_if(m_StillEffects,
                  [&](const auto& each) { return each.first >= passes.size() || !m_Plans[each.first].isPainted; });
    m_PreparedSize = size;
    m_IsPrepared = true;
    if (m_UncomparedSources > 0) --m_UncomparedSources;
    m_Parts = ChangedParts(frame, size);
    // Only a picture that shows just the kept passes can be painted over. Where it does not, painting this frame
    // whole, with each effect reading its own frame's picture, lets the next frame paint only what changed.
    m_PaintsExact = m_Parts && !m_IsKeptShown;
    if (!m_IsKeptShown) m_Parts.reset();
    // A pass on the screen is painted from its kept layers only in a frame painted in parts. In one painted whole, as
    // in a busy battle, the copy of such a layer over what lies below kept the driver's threads about two milliseconds
    // longer than painting the run as it is, however few pixels the copy covered, which no count of the pixels that it
    // spares foretells. The layers stay planned, ready for when the screen comes to rest.
    if (!m_Parts) {
        for (PassPlan& plan : m_Plans)
            if (plan.isPainted && !plan.source && plan.layers) plan.runs = std::span(&plan.whole, 1);
    }
    PlanUnder(frame);
}

GlPainter::Place GlPainter::PlaceToPaintFrom(const Frame& frame, Place place) const {
    if (place.pass >= m_Plans.size()) return {m_Plans.size(), 0};
    const PassPlan& plan = m_Plans[place.pass];
    const DrawList& list = frame.Passes()[place.pass].list;
    if (!plan.isPainted || plan.source || plan.readsPicture || plan.usesDepth || place.index == 0)
        return {place.pass, 0};
    size_t index = std::min(place.index, list.Indices().size());
    if (std::ranges::any_of(plan.runs, [&](const GlStillLayers::Run& run) { return run.firstIndex == index; }))
        return {place.pass, index};
    for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.firstIndex <= index && index < batch.firstIndex + batch.indexCount) index = batch.firstIndex;
    }
    // A kept layer is painted whole.
    for (const GlStillLayers::Run& run : plan.runs) {
        if (run.layer && run.firstIndex < index && index < run.endIndex) index = run.firstIndex;
    }
    return {place.pass, index};
}

void GlPainter::PlanUnder(const Frame& frame) {
    m_PaintsOverUnder = false;
    if (!m_Parts) {
        m_Under = {};
        return;
    }
    // Nothing is painted.
    if (m_Parts->empty()) return;
    Under& under = m_Under;
    // What changed is not in any triangle.
    if (m_FirstChange.pass >= m_Plans.size()) {
        under = {};
        return;
    }
    const Place first = PlaceToPaintFrom(frame, m_FirstChange);
    under.firsts.push_back(first);
    if (under.firsts.size() > EffectSettleFrames) under.firsts.pop_front();
    const bool isKept = under.picture && under.picture->isPainted && under.from <= first &&
                        PlaceToPaintFrom(frame, under.from) == under.from;
    if (!isKept) under.picture.reset();
    if (under.firsts.size() < EffectSettleFrames) {
        m_PaintsOverUnder = isKept;
        return;
    }
    // What has stood still for as long as a kept layer needs: the picture goes on from there, and is painted again
    // when that place has moved on, as when a still run under the place has settled into a layer since.
    const Place settled = PlaceToPaintFrom(frame, std::ranges::min(under.firsts));
    if (isKept && settled <= under.from) {
        m_PaintsOverUnder = true;
        return;
    }
    // It pays only where something is painted on the screen before that place.
    bool isPaintedBefore = settled.index > 0;
    for (size_t i = 0; i < settled.pass && i < m_Plans.size(); ++i)
        isPaintedBefore |= m_Plans[i].isPainted && !m_Plans[i].source;
    if (!isPaintedBefore) {
        under.picture.reset();
        return;
    }
    under.from = settled;
    if (!under.picture) under.picture = std::make_unique<GlStillLayers::Layer>();
    // Copied without blending, over what the part would have been cleared to.
    under.picture->isOnBackground = true;
    under.picture->isPainted = false;
    m_PaintsOverUnder = true;
}

void GlPainter::PaintUnder(const Frame& frame, const Rect& area) {
    GlStillLayers::Layer& picture = *m_Under.picture;
    picture.size = Vec2i(area.size);
    m_Span = Span::Before;
    m_Progress = {};
    PaintPasses(frame, &picture.target, {{0, 0}, area.size}, false, false);
    m_Span = Span::All;
    picture.target.GetTexture().SetFiltered(false);
    picture.isPainted = true;
}

bool GlPainter::CopyUnder(Vec2i size) {
    const GlStillLayers::Layer& picture = *m_Under.picture;
    const GlTexture &from = picture.target.GetTexture(), &into = m_Offscreen.GetTexture();
    // Only between pictures of one layout of pixels.
    if (!m_HasCopyImage || picture.size != size || (from.Kind() & 7) != (into.Kind() & 7)) return false;
    // A part that another overlaps would be painted over twice where they meet.
    const auto& parts = *m_Parts;
    for (size_t a = 0; a < parts.size(); ++a) {
        for (size_t b = a + 1; b < parts.size(); ++b) {
            const PixelRect& one = parts[a];
            const PixelRect& other = parts[b];
            if (one.min.x < other.max.x && other.min.x < one.max.x && one.min.y < other.max.y &&
                other.min.y < one.max.y)
                return false;
        }
    }
    for (const PixelRect& part : parts) {
        const Vec2i low = glm::clamp(part.min, Vec2i(0), size), high = glm::clamp(part.max, Vec2i(0), size);
        if (high.x <= low.x || high.y <= low.y) continue;
        glCopyImageSubData(from.Name(), GL_TEXTURE_2D, 0, low.x, low.y, 0, into.Name(), GL_TEXTURE_2D, 0, low.x, low.y,
                           0, high.x - low.x, high.y - low.y, 1);
    }
    return true;
}

void GlPainter::PrepareOnce(const Frame& frame, Vec2i size) {
    if (!m_IsPrepared || m_PreparedSize != size) Prepare(frame, size);
}

bool GlPainter::PaintSourcesFirst(const Frame& frame, Vec2i size) {
    PrepareOnce(frame, size);
    // A frame that paints only what changed paints none of the pictures that effects read whole, and one painted so
    // that the next may paints its own world.
    if (m_Parts || m_PaintsExact || m_Progress.nextPass > 0 || !m_Textures.IsReady(frame)) return false;
    // Only a world that shows its last picture is worth it: what the frame shows was painted before, and the driver's
    // threads are busiest.
    const auto first = std::ranges::find_if(m_Plans, &PassPlan::isPainted);
    const std::optional<size_t> index = first == m_Plans.end() ? std::nullopt : first->source;
    if (!index) return false;
    const auto source = m_EffectSources.find(*index);
    const Pass& pass = frame.Passes()[first - m_Plans.begin()];
    if (source == m_EffectSources.end() || !ShowsLast(source->second, pass, first->size, size)) return false;
    for (const PassPlan& plan : m_Plans) {
        for (const GlStillLayers::Run& run : plan.runs)
            if (run.layer && !run.layer->isPainted) return false;
    }
    StartPainting(frame);
    PaintPasses(frame, nullptr, {{0, 0}, size}, true, true);
    return true;
}

void GlPainter::Paint(const Frame& frame, GlTarget* target, const Rect& area, bool mayPaintAhead) {
    PrepareOnce(frame, Vec2i(area.size));
    // Only the picture kept offscreen holds what the parts are painted over, and a picture that is read at once, as
    // a capture, is painted whole.
    if (target != &m_Offscreen || !mayPaintAhead) m_Parts.reset();
    if (target == &m_Offscreen && m_Parts && m_ChangedSinceWindow)
        m_ChangedSinceWindow->insert(m_ChangedSinceWindow->end(), m_Parts->begin(), m_Parts->end());
    else if (target == &m_Offscreen)
        m_ChangedSinceWindow.reset();
    if (m_Progress.nextPass == 0) StartPainting(frame);
    if (m_Parts) {
        PaintSourceParts(frame);
        if (m_PaintsOverUnder && !m_Under.picture->isPainted) PaintUnder(frame, area);
        m_IsUnderCopied = m_PaintsOverUnder && CopyUnder(Vec2i(area.size));
        const auto passes = frame.Passes();
        std::vector<std::vector<std::pair<PixelRect, size_t>>> covers(passes.size());
        for (size_t i = 0; i < passes.size(); ++i) covers[i] = SolidRectangles(passes[i], m_Plans[i]);
        // Each part is painted as a whole frame would be, within it, but for the passes on the screen that something
        // solid painted later hides there, as the battlefield under the board.
        for (const PixelRect& part : *m_Parts) {
            m_HiddenInPart.assign(passes.size(), false);
            for (size_t i = passes.size(); i-- > 1;) {
                const bool isCovered = std::ranges::any_of(covers[i], [&](const auto& cover) {
                    return glm::all(glm::lessThanEqual(cover.first.min, part.min)) &&
                           glm::all(glm::lessThanEqual(part.max, cover.first.max));
                });
                if (isCovered || m_HiddenInPart[i]) m_HiddenInPart[i - 1] = true;
            }
            m_Part = part;
            m_Progress = {};
            m_Span = m_PaintsOverUnder ? Span::From : Span::All;
            PaintPasses(frame, target, area, mayPaintAhead, false);
            m_Span = Span::All;
        }
        m_Part.reset();
        m_IsUnderCopied = false;
        m_Progress.isScreenCleared = true;
        // Every picture that the effects read is still in use, though none was painted.
        for (const PassPlan& plan : m_Plans)
            if (plan.isPainted && plan.source)
                m_Progress.sourcesUsed = std::max(m_Progress.sourcesUsed, *plan.source + 1);
    } else {
        PaintPasses(frame, target, area, mayPaintAhead, false);
    }
    ++m_PaintedFrames;
    m_PaintsToWindow |= !target;
    const size_t sourcesUsed = m_Progress.sourcesUsed;
    if (!m_Progress.isScreenCleared) Clear({0, 0, 0});
    KeepPainted(frame, Vec2i(area.size));
    m_IsKeptShown = target == &m_Offscreen && m_IsPaintExact;
    m_Progress = {};
    m_IsPrepared = false;
    m_Parts.reset();
    m_SourceParts.clear();
    m_PaintsExact = false;
    m_PaintsOverUnder = false;
    // The pictures of a world that this frame did not paint, for example under a popup that covers the screen, would
    // hold their memory for nothing: what the world shows next is painted anew.
    std::erase_if(m_StillLayers, [&](const auto& each) { return each.first >= sourcesUsed; });
    std::erase_if(m_EffectSources, [&](const auto& each) { return each.first >= sourcesUsed; });
}

void GlPainter::StartPainting(const Frame& frame) {
    // Whatever else drew in the context may have bound another layout.
    glBindVertexArray(m_Layout);
    m_Textures.MakeReady(frame);
    m_KeptLayers = 0;
    m_DrawCalls = 0;
    m_TrianglesDrawn = 0;
    m_IsPaintExact = true;
    m_PaintedShare = 1;
    m_PaintedSourceShare = 1;
    if (m_Parts) {
        double area = 0;
        for (const PixelRect& part : *m_Parts) area += part.Area();
        m_PaintedShare = area / std::max(1.0, double{1} * m_PreparedSize.x * m_PreparedSize.y);
        double painted = 0, whole = 0;
        for (size_t i = 0; i < m_Plans.size(); ++i) {
            if (!m_Plans[i].isPainted || !m_Plans[i].source) continue;
            whole += double{1} * m_Plans[i].size.x * m_Plans[i].size.y;
            if (i < m_SourceParts.size())
                for (const PixelRect& part : m_SourceParts[i]) painted += part.Area();
        }
        m_PaintedSourceShare = whole > 0 ? painted / whole : 0;
    }
}

void GlPainter::Scissor(Vec2i min, Vec2i size) {
    Vec2i low = min, high = min + size;
    if (m_Part) {
        low = glm::max(low, m_Part->min);
        high = glm::min(high, m_Part->max);
    }
    const Vec2i extent = glm::max(high - low, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(low.x, low.y, extent.x, extent.y);
}

void GlPainter::PaintPasses(const Frame& frame, GlTarget* target, const Rect& area, bool mayPaintAhead,
                            bool stopsAtScreen) {
    const auto bindScreen = [&](bool needsDepth) {
        target ? target->Bind(area.size, needsDepth) : glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_BoundTarget = target ? target->Kind() : 0;
    };
    // The screen is cleared just before its first pass, so that a tiling renderer goes over it only once.
    Progress& progress = m_Progress;
    const auto passes = frame.Passes();
    for (; progress.nextPass < passes.size(); ++progress.nextPass) {
        const Pass& pass = passes[progress.nextPass];
        const PassPlan& plan = m_Plans[progress.nextPass];
        if (!plan.isPainted) continue;
        // Only what reads no picture is painted first: a pass that reads the one before is that one's effect.
        if (stopsAtScreen && (!plan.source || progress.source.picture)) return;
        const Place& from = m_Under.from;
        const size_t index = progress.nextPass;
        if (m_Span == Span::Before && (index > from.pass || (index == from.pass && from.index == 0))) break;
        const bool isUnder = m_Span == Span::From && index < from.pass;
        if (isUnder && !plan.source) {
            progress.source = {};
            continue;
        }
        if (m_Part && !plan.source && m_HiddenInPart[progress.nextPass]) {
            // The pass after it reads no picture, as it would not after painting this one.
            progress.source = {};
            continue;
        }
        if ((m_Part || m_Span == Span::Before) && plan.source) {
            // The picture looks as it did, and is read as it is.
            EffectSource& source = m_EffectSources[*plan.source];
            const size_t at = source.looks[source.latest] == plan.chainLook ? source.latest : 1 - source.latest;
            progress.source = {source.pictures[at].get(), pass.shown, nullptr, plan.chainLook};
            progress.sourcesUsed = *plan.source + 1;
            continue;
        }
        PointAttributes(plan);
        PaintNewLayers(pass, plan, progress.source.picture ? &progress.source : nullptr);
        Shown next;
        if (plan.source) {
            // Only the world, which reads no picture itself, is painted ahead.
            const bool mayShowLast = mayPaintAhead && !progress.source.picture && !m_PaintsExact;
            auto [own, shown] = ChoosePictures(m_EffectSources[*plan.source], pass, plan.chainLook, plan.size,
                                               Vec2i(area.size), mayShowLast);
            progress.sourcesUsed = *plan.source + 1;
            next = shown;
            m_IsPaintExact &= shown.look == plan.chainLook;
            own.Bind(plan.size, plan.usesDepth);
            m_BoundTarget = own.Kind();
            glViewport(0, 0, plan.size.x, plan.size.y);
            Clear(pass.background);
        } else {
            const Vec2i min = Vec2i(glm::round(area.min)) + plan.min;
            bindScreen(plan.usesDepth);
            // The window is cleared just after, which paints over the speck.
            if (!target && !progress.isScreenCleared && m_BuildAhead) {
                m_BuildAhead->DrawOnWindow(BuildAheadOnWindowSeconds, m_KnownStates);
                glBindVertexArray(m_Layout);
            }
            glViewport(min.x, min.y, plan.size.x, plan.size.y);
            if (!std::exchange(progress.isScreenCleared, true)) {
                if (m_Part) Scissor(Vec2i(glm::round(area.min)), Vec2i(area.size));
                if (m_Span == Span::From && m_IsUnderCopied) {
                    ++m_KeptLayers;
                } else if (m_Span == Span::From) {
                    glViewport(static_cast<GLint>(std::round(area.min.x)), static_cast<GLint>(std::round(area.min.y)),
                               static_cast<GLsizei>(area.size.x), static_cast<GLsizei>(area.size.y));
                    PaintLayer(*m_Under.picture, Vec2i(area.size));
                    ++m_KeptLayers;
                    glViewport(min.x, min.y, plan.size.x, plan.size.y);
                } else {
                    Clear({0, 0, 0});
                }
            }
            // The picture under the parts holds the background of the pass that it goes on in.
            const bool isBackgroundUnder = m_Span == Span::From && index == from.pass && from.index > 0;
            if (pass.background.a > 0 && !isBackgroundUnder) {
                Scissor(min, plan.size);
                Clear(pass.background);
            }
            if (m_Part)
                Scissor(min, plan.size);
            else
                glDisable(GL_SCISSOR_TEST);
        }
        // Reading a picture that this frame paints waits for the driver to finish it.
        using Clock = std::chrono::steady_clock;
        const Shown& source = progress.source;
        const Clock::time_point start = source.waitsFor ? Clock::now() : Clock::time_point();
        PaintRuns(pass, plan, source.picture ? &source : nullptr);
        if (source.waitsFor) source.waitsFor->wait = std::chrono::duration<double>(Clock::now() - start).count();
        progress.source = next;
    }
    glDisable(GL_SCISSOR_TEST);
    bindScreen(false);
}

bool GlPainter::PaysToShowLast(const EffectSource& source, Vec2i size, Vec2i screen) {
    // A second picture pays where the game would wait long for the first, and may cost a screen's worth of memory. It
    // is of no use while frames are drawn only now and then; a capture may paint a frame once more.
    const bool isDrawnEachFrame = source.frame >= Time::Frame() - 1;
    return isDrawnEachFrame && source.wait >= LeastWaitToPaintAhead && size.x * size.y <= screen.x * screen.y;
}

bool GlPainter::ShowsLast(const EffectSource& source, const Pass& pass, Vec2i size, Vec2i screen) {
    // The last picture is shown in place of this frame's only if it was painted just before, of the same camera's
    // world, at the same size. A frame in which it was hidden or not drawn breaks the run.
    return PaysToShowLast(source, size, screen) && source.pictures[source.latest] &&
           source.frame == Time::Frame() - 1 && source.size == size && source.camera == pass.camera;
}

std::pair<GlTarget&, GlPainter::Shown> GlPainter::ChoosePictures(EffectSource& source, const Pass& pass, size_t look,
                                                                 Vec2i size, Vec2i screen, bool mayShowLast) {
    if (!PaysToShowLast(source, size, screen)) source.pictures[1 - source.latest].reset();
    const bool showsLast = mayShowLast && ShowsLast(source, pass, size, screen);
    Shown shown;
    if (showsLast) {
        shown = {source.pictures[source.latest].get(), source.shown, nullptr, source.looks[source.latest]};
        source.latest = 1 - source.latest;
    }
    auto& picture = source.pictures[source.latest];
    if (!picture) picture = std::make_unique<GlTarget>();
    source.looks[source.latest] = look;
    if (!showsLast) shown = {picture.get(), pass.shown, &source, look};
    source.frame = Time::Frame();
    source.size = size;
    source.shown = pass.shown;
    source.camera = pass.camera;
    return {*picture, shown};
}

std::span<const GlStillLayers::Run> GlPainter::PlanRuns(const Pass& pass, PassPlan& plan) {
    plan.whole = {0, pass.list.Indices().size()};
    GlStillLayers* layers = plan.layers;
    if (!layers) return std::span(&plan.whole, 1);
    if (pass.list.Batches().empty() || !m_LayerProgram.IsValid()) {
        layers->Clear();
        return std::span(&plan.whole, 1);
    }
    std::vector<size_t> looks;
    for (const DrawList::Batch& batch : pass.list.Batches()) looks.push_back(LookOf(batch, pass));
    return layers->Plan(pass, plan.size, looks, plan.source.has_value());
}

std::optional<std::span<const GlStillLayers::Run>> GlPainter::PlanStillEffect(size_t index, const Pass& pass,
                                                                              PassPlan& plan) {
    const auto batches = pass.list.Batches();
    const bool canKeep = plan.readsPicture && !plan.source && plan.isFirstOnScreen && !plan.usesDepth &&
                         m_LayerProgram.IsValid() && !batches.empty() &&
                         std::ranges::all_of(batches, [](const DrawList::Batch& batch) {
                             return batch.blend == Blend::Opaque && !batch.material->usesDepth;
                         });
    if (!canKeep) {
        m_StillEffects.erase(index);
        return std::nullopt;
    }
    const size_t look = MixHash(plan.chainLook, HashOf(plan.size));
    StillEffect& still = m_StillEffects[index];
    if (still.look != look) still = {look};
    still.frames = std::min(still.frames + 1, EffectSettleFrames);
    if (still.frames < EffectSettleFrames) return std::nullopt;
    if (!still.layer) {
        still.layer = std::make_unique<GlStillLayers::Layer>();
        still.layer->size = plan.size;
        // Copied without blending, as the opaque effect paints.
        still.layer->isOnBackground = true;
        still.layer->content = look;
    }
    plan.kept = {0, pass.list.Indices().size(), still.layer.get()};
    return std::span(&plan.kept, 1);
}

void GlPainter::PaintNewLayers(const Pass& pass, const PassPlan& plan, const Shown* source) {
    // A layer is painted whole, even in a frame that paints only a part of the screen.
    std::optional<PixelRect> part;
    for (const GlStillLayers::Run& run : plan.runs) {
        if (!run.layer || run.layer->isPainted) continue;
        if (plan.readsPicture && (!source || source->look != plan.readsLook)) continue;
        if (!part) part = std::exchange(m_Part, std::nullopt);
        glDisable(GL_SCISSOR_TEST);
        GlStillLayers::Layer& layer = *run.layer;
        layer.target.Bind(layer.size, false);
        m_BoundTarget = layer.target.Kind();
        glViewport(-layer.min.x, -layer.min.y, plan.size.x, plan.size.y);
        // What lies below an effect that paints first on the screen: the screen as it is cleared, or the background.
        if (plan.readsPicture)
            Clear(pass.background.a > 0 ? pass.background : Color{0, 0, 0});
        else
            Clear(layer.isOnBackground ? pass.background : Color{0, 0, 0, 0});
        PaintBatches(pass, plan, run, plan.readsPicture ? source : nullptr);
        layer.target.GetTexture().SetFiltered(false);
        layer.isPainted = true;
    }
    if (part) m_Part = *part;
}

size_t GlPainter::LookOf(const Frame& frame, Vec2i size, const Rect& area) {
    return MixHash(MixHash(HashOf(size), HashOf(area)), PassLooks(frame));
}

size_t GlPainter::PassLooks(const Frame& frame) {
    m_PassLooks.clear();
    size_t whole = 0;
    // A pass reads the picture of the one before it, if that has one.
    const Pass* source = nullptr;
    for (const Pass& pass : frame.Passes()) {
        const Pass* const before = std::exchange(source, pass.target == Pass::Target::NextPass ? &pass : nullptr);
        size_t frameLook = std::hash<bool>{}(pass.isHidden), look = frameLook;
        if (!pass.isHidden) {
            const DrawList& list = pass.list;
            frameLook = MixHash(frameLook, static_cast<size_t>(pass.target));
            for (const size_t part : {HashOf(pass.screenRegion), HashOf(pass.shown), HashOf(pass.background),
                                      HashOf(pass.resolution), HashOf(list.GetView())})
                frameLook = MixHash(frameLook, part);
            look = frameLook;
            for (const size_t part : {HashOf(list.Vertices()), HashOf(list.VertexExtraUVs()), HashOf(list.Indices())})
                look = MixHash(look, part);
            for (const DrawList::Batch& batch : list.Batches()) {
                look = MixHash(look, LookOf(batch, pass, before != nullptr, before ? &before->shown : nullptr));
                look = MixHash(MixHash(look, batch.firstIndex), batch.indexCount);
            }
        }
        m_PassLooks.emplace_back(look, frameLook);
        whole = MixHash(whole, look);
    }
    m_LooksOf = &frame;
    m_LooksBuild = frame.BuildNumber();
    return whole;
}

bool GlPainter::AreEffectsAsKept(const Frame& frame, bool mayPicturesChange) const {
    if (m_Kept.size() != frame.Passes().size() || m_KeptSize != m_PreparedSize) return false;
    for (size_t i = 0; i < m_Plans.size(); ++i) {
        const PassPlan& plan = m_Plans[i];
        const KeptPass& kept = m_Kept[i];
        if (plan.isPainted != kept.isPainted) return false;
        if (!plan.isPainted || plan.look == kept.look || !(plan.source || plan.readsPicture)) continue;
        if (!mayPicturesChange || plan.readsPicture || !kept.isCompared) return false;
    }
    return true;
}

void GlPainter::PaintSourceParts(const Frame& frame) {
    const auto passes = frame.Passes();
    for (size_t i = 0; i < m_SourceParts.size(); ++i) {
        if (m_SourceParts[i].empty()) continue;
        const Pass& pass = passes[i];
        const PassPlan& plan = m_Plans[i];
        EffectSource& source = m_EffectSources[*plan.source];
        const size_t at = source.looks[source.latest] == m_Kept[i].chainLook ? source.latest : 1 - source.latest;
        GlTarget& picture = *source.pictures[at];
        PointAttributes(plan);
        picture.Bind(plan.size, plan.usesDepth);
        m_BoundTarget = picture.Kind();
        glViewport(0, 0, plan.size.x, plan.size.y);
        // A layer copied in each part counts once.
        const int keptLayers = m_KeptLayers;
        for (const PixelRect& part : m_SourceParts[i]) {
            m_Part = part;
            Scissor(Vec2i(0), plan.size);
            Clear(pass.background);
            m_KeptLayers = keptLayers;
            PaintRuns(pass, plan, nullptr);
        }
        m_Part.reset();
        source.latest = at;
        source.looks[at] = plan.chainLook;
        source.frame = Time::Frame();
    }
    glDisable(GL_SCISSOR_TEST);
}

std::vector<std::pair<GlPainter::PixelRect, size_t>> GlPainter::SolidRectangles(const Pass& pass,
                                                                                const PassPlan& plan) {
    std::vector<std::pair<PixelRect, size_t>> solid;
    // Where depth is tested, a triangle in front may keep a cover from painting.
    if (!plan.isPainted || plan.source || plan.readsPicture || plan.usesDepth) return solid;
    const DrawList& list = pass.list;
    const PixelRect region{plan.min, plan.min + plan.size};
    for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.blend != Blend::Opaque) continue;
        for (size_t t = batch.firstIndex; t + 6 <= batch.firstIndex + batch.indexCount; t += 6) {
            std::array<Vec2, 6> at;
            Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            bool isFinite = true;
            for (size_t k = 0; k < 6; ++k) {
                const Vec4 clip =
                    list.GetView().ToClip(list.Vertices()[list.Indices()[t + k]].position, batch.material->isWorld);
                isFinite &= clip.w > 0 && std::isfinite(clip.x) && std::isfinite(clip.y);
                at[k] = Vec2(plan.min) + (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(plan.size);
                low = glm::min(low, at[k]);
                high = glm::max(high, at[k]);
            }
            if (!isFinite) continue;
            // Each triangle takes three corners of the rectangle, and the two leave out opposite ones.
            const auto missing = [&](size_t first) {
                unsigned corners = 0;
                for (size_t k = first; k < first + 3; ++k) {
                    const bool isLowX = at[k].x == low.x, isHighX = at[k].x == high.x;
                    const bool isLowY = at[k].y == low.y, isHighY = at[k].y == high.y;
                    if ((!isLowX && !isHighX) || (!isLowY && !isHighY)) return 4u;
                    corners |= 1u << (unsigned{isHighX} + 2 * unsigned{isHighY});
                }
                return std::popcount(corners) == 3 ? static_cast<unsigned>(std::countr_one(corners)) : 4u;
            };
            const unsigned first = missing(0), second = missing(3);
            if (first == 4 || second == 4 || (first ^ second) != 3) continue;
            const PixelRect inside{glm::max(Vec2i(glm::ceil(low - 0.5f)) + 1, region.min),
                                   glm::min(Vec2i(glm::ceil(high - 0.5f)) - 1, region.max)};
            if (inside.Area() > 0) solid.emplace_back(inside, t);
        }
    }
    return solid;
}

std::optional<std::vector<GlPainter::PixelRect>> GlPainter::ChangedParts(const Frame& frame, Vec2i size) {
    m_SourceParts.clear();
    m_FirstChange = {std::numeric_limits<size_t>::max(), 0};
    if (m_KeptSize != size || !AreEffectsAsKept(frame, true)) return std::nullopt;
    const auto passes = frame.Passes();
    m_SourceParts.resize(passes.size());
    std::vector<PixelRect> parts;
    // Adds the box of what changed, in pixels within the bounds, to the part that it touches, and that part to any
    // other that it then touches. A pixel is painted where its centre lies inside a triangle, and a margin of one
    // takes in any rounding.
    const auto add = [](std::vector<PixelRect>& into, Vec2i bounds, Vec2 low, Vec2 high) {
        PixelRect box{glm::clamp(Vec2i(glm::floor(low)) - 1, Vec2i(0), bounds),
                      glm::clamp(Vec2i(glm::ceil(high)) + 1, Vec2i(0), bounds)};
        for (auto touched = into.begin(); touched != into.end();) {
            if (!box.Touches(*touched, PartGap)) {
                ++touched;
                continue;
            }
            box = box.Union(*touched);
            into.erase(touched);
            touched = into.begin();
        }
        into.push_back(box);
    };
    // The two parts whose union adds the least join until few enough are left.
    const auto join = [](std::vector<PixelRect>& into) {
        while (into.size() > MostParts) {
            std::pair<size_t, size_t> best{0, 1};
            double least = std::numeric_limits<double>::max();
            for (size_t a = 0; a < into.size(); ++a) {
                for (size_t b = a + 1; b < into.size(); ++b) {
                    const double added = into[a].Union(into[b]).Area() - into[a].Area() - into[b].Area();
                    if (added < least) least = added, best = {a, b};
                }
            }
            into[best.first] = into[best.first].Union(into[best.second]);
            into.erase(into.begin() + static_cast<std::ptrdiff_t>(best.second));
        }
    };
    // Where a pass's triangles differ from the kept ones, in its pixels from `origin` on. Whether that stays within
    // the area given, past which it stops.
    // The screen box, lowest and highest corner, of the two triangles of an effect's cell.
    const auto cellOnScreen = [](const DrawList& list, const PassPlan& plan, size_t cell) {
        Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (size_t k = 0; k < 6; ++k) {
            const Vec4 clip = list.GetView().ToClip(list.Vertices()[list.Indices()[cell * 6 + k]].position, false);
            const Vec2 at = Vec2(plan.min) + (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(plan.size);
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        return std::pair(low, high);
    };
    const auto solidOf = [&](size_t i) { return SolidRectangles(passes[i], m_Plans[i]); };
    // Passes that cover others are compared with the covers of their own later triangles and of the passes after them.
    const auto compare = [&](size_t i, Vec2i origin, Vec2i bounds, std::vector<PixelRect>& into, double most,
                             std::span<const std::pair<PixelRect, size_t>> covers = {}) {
        const Pass& pass = passes[i];
        const PassPlan& plan = m_Plans[i];
        const KeptPass& kept = m_Kept[i];
        const DrawList& list = pass.list;
        const View& view = list.GetView();
        // Each triangle that differs from the one painted in its place, in either of its shapes, marks what changed.
        const auto mark = [&](const DrawList::Vertex* corners, bool isWorld, size_t index) {
            Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            for (int k = 0; k < 3; ++k) {
                const Vec4 clip = view.ToClip(corners[k].position, isWorld);
                if (!(clip.w > 0) || !std::isfinite(clip.x) || !std::isfinite(clip.y))
                    return add(into, bounds, Vec2(origin), Vec2(origin + plan.size));
                const Vec2 at = Vec2(origin) + (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(plan.size);
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
            // What something solid painted after it hides looks as it did. A cover across the whole box on one axis
            // cuts it down to the side that shows.
            PixelRect box{Vec2i(glm::floor(low)) - 1, Vec2i(glm::ceil(high)) + 1};
            for (bool isCut = true; isCut && box.Area() > 0;) {
                isCut = false;
                for (const auto& [cover, after] : covers) {
                    if (after <= index) continue;
                    for (int axis = 0; axis < 2; ++axis) {
                        const int other = 1 - axis;
                        if (cover.min[other] > box.min[other] || box.max[other] > cover.max[other]) continue;
                        if (cover.max[axis] <= box.min[axis] || box.max[axis] <= cover.min[axis]) continue;
                        const PixelRect before = box;
                        if (cover.min[axis] <= box.min[axis]) box.min[axis] = std::min(cover.max[axis], box.max[axis]);
                        if (box.max[axis] <= cover.max[axis]) box.max[axis] = std::max(cover.min[axis], box.min[axis]);
                        isCut |= box.min != before.min || box.max != before.max;
                    }
                }
            }
            if (box.Area() > 0) add(into, bounds, Vec2(box.min + 1), Vec2(box.max - 1));
        };
        struct Side {
            std::span<const DrawList::Vertex> vertices;
            std::span<const ExtraUVs> extraUVs;
            std::span<const std::uint32_t> indices;
            // The look and projection of each triangle's batch.
            std::vector<std::pair<size_t, bool>> batchOf;
            std::array<DrawList::Vertex, 3> corners{};
            std::array<ExtraUVs, 3> extra{};
            // Takes the triangle that starts at that index.
            void Take(size_t at) {
                for (size_t k = 0; k < 3; ++k) {
                    const std::uint32_t index = indices[at + k];
                    corners[k] = vertices[index];
                    extra[k] = index < extraUVs.size() ? extraUVs[index] : ExtraUVs{};
                }
            }
        };
        Side was{kept.vertices, kept.extraUVs, kept.indices},
            now{list.Vertices(), list.VertexExtraUVs(), list.Indices()};
        const auto fill = [](Side& side, size_t first, size_t count, std::pair<size_t, bool> batch) {
            side.batchOf.resize(side.indices.size() / 3);
            for (size_t t = first / 3; t < std::min((first + count) / 3, side.batchOf.size()); ++t)
                side.batchOf[t] = batch;
        };
        for (const KeptPass::Batch& batch : kept.batches)
            fill(was, batch.firstIndex, batch.indexCount, {batch.look, batch.isWorld});
        for (const DrawList::Batch& batch : list.Batches())
            fill(now, batch.firstIndex, batch.indexCount, {LookOf(batch, pass), batch.material->isWorld});
        const size_t wasCount = was.indices.size() / 3, nowCount = now.indices.size() / 3;
        was.batchOf.resize(wasCount);
        now.batchOf.resize(nowCount);
        for (size_t t = 0; t < std::max(wasCount, nowCount); ++t) {
            if (t < wasCount) was.Take(t * 3);
            if (t < nowCount) now.Take(t * 3);
            const bool isSame = t < wasCount && t < nowCount && was.batchOf[t] == now.batchOf[t] &&
                                std::memcmp(was.corners.data(), now.corners.data(), sizeof was.corners) == 0 &&
                                std::memcmp(was.extra.data(), now.extra.data(), sizeof was.extra) == 0;
            if (isSame) continue;
            m_FirstChange = std::min(m_FirstChange, Place{i, t * 3});
            if (t < wasCount) mark(was.corners.data(), was.batchOf[t].second, t * 3);
            if (t < nowCount) mark(now.corners.data(), now.batchOf[t].second, t * 3);
            double area = 0;
            for (const PixelRect& part : into) area += part.Area();
            if (area > most) return false;
        }
        return true;
    };

    // The pass that painted a picture for the pass after it, and the one that the pass reads, if any.
    constexpr size_t None = std::numeric_limits<size_t>::max();
    size_t before = None;
    for (size_t i = 0; i < passes.size(); ++i) {
        const Pass& pass = passes[i];
        const PassPlan& plan = m_Plans[i];
        const KeptPass& kept = m_Kept[i];
        if (!plan.isPainted) continue;
        if (plan.frameLook != kept.frameLook) return std::nullopt;
        const size_t read = plan.readsPicture ? before : None;
        before = plan.source ? i : None;
        if (plan.source) {
            // The picture that the kept frame's effect read is there, of the same camera and size.
            const auto found = m_EffectSources.find(*plan.source);
            if (found == m_EffectSources.end()) return std::nullopt;
            const EffectSource& source = found->second;
            const bool isKept = std::ranges::any_of(std::array{size_t{0}, size_t{1}}, [&](size_t at) {
                return source.pictures[at] && source.looks[at] == kept.chainLook;
            });
            if (!isKept || source.size != plan.size || source.camera != pass.camera) return std::nullopt;
            // An effect's picture that another effect reads is painted whole when what it reads changed.
            if (read != None && !m_SourceParts[read].empty()) return std::nullopt;
            if (plan.chainLook == kept.chainLook) continue;
            // It is painted again only in part where it is painted from the same layers in the same order, each
            // painted already, for a layer shows what its triangles would to the bit only in the place it was painted
            // from. The triangles between them are told apart one by one.
            if (plan.readsPicture || !kept.isCompared || kept.runs.size() != plan.runs.size()) return std::nullopt;
            for (size_t r = 0; r < plan.runs.size(); ++r) {
                const GlStillLayers::Run& run = plan.runs[r];
                const auto& [keptRun, content] = kept.runs[r];
                const bool isSameRun = run.layer == keptRun.layer &&
                                       (!run.layer || (run.layer->isPainted && run.layer->content == content));
                if (!isSameRun) return std::nullopt;
            }
            // A world that changes much, as a battle's does, is likely to go on so, and is not compared for a while.
            if (m_UncomparedSources > 0) return std::nullopt;
            std::vector<PixelRect>& changed = m_SourceParts[i];
            const double most = MostSourceShare * plan.size.x * plan.size.y;
            const bool isSmall = compare(i, Vec2i(0), plan.size, changed, most);
            join(changed);
            double area = 0;
            for (const PixelRect& part : changed) area += part.Area();
            if (!isSmall || area > most) {
                m_UncomparedSources = UncomparedAfterMuchChange;
                return std::nullopt;
            }
            // What changed is not in its triangles.
            if (changed.empty()) return std::nullopt;
            continue;
        }
        if (read != None && !m_SourceParts[read].empty()) {
            // The cells of the effect that read a changed part of the picture, which a margin widens by what filtering
            // reads beside a point.
            const Pass& source = passes[read];
            const Vec2 sourceSize(m_Plans[read].size);
            const DrawList& list = pass.list;
            if (pass.cellReads.empty() || list.Indices().size() != pass.cellReads.size() * 6) return std::nullopt;
            std::vector<Rect> changed;
            for (const PixelRect& part : m_SourceParts[read]) {
                const Vec2 low = source.shown.min + (Vec2(part.min) - 2.f) / sourceSize * source.shown.size;
                const Vec2 high = source.shown.min + (Vec2(part.max) + 2.f) / sourceSize * source.shown.size;
                changed.push_back({low, high - low});
            }
            for (size_t cell = 0; cell < pass.cellReads.size(); ++cell) {
                const Rect& reads = pass.cellReads[cell];
                const bool isTouched = std::ranges::any_of(changed, [&](const Rect& part) {
                    return reads.min.x <= part.Max().x && part.min.x <= reads.Max().x && reads.min.y <= part.Max().y &&
                           part.min.y <= reads.Max().y;
                });
                if (!isTouched) continue;
                const auto [low, high] = cellOnScreen(list, plan, cell);
                add(parts, size, low, high);
            }
        }
        if (plan.readsPicture || plan.look == kept.look) continue;
        if (!kept.isCompared) return std::nullopt;
        std::vector<std::pair<PixelRect, size_t>> covers = solidOf(i);
        for (size_t after = i + 1; after < passes.size(); ++after) {
            for (const auto& cover : solidOf(after)) covers.emplace_back(cover.first, None);
        }
        compare(i, plan.min, size, parts, std::numeric_limits<double>::infinity(), covers);
    }
    join(parts);
    // A part takes in whole every cell of an effect that it reaches: the driver paints a cell that the part cuts
    // otherwise than a whole one, and may then read its picture a step apart.
    for (size_t i = 0; i < passes.size() && !parts.empty(); ++i) {
        const Pass& pass = passes[i];
        const PassPlan& plan = m_Plans[i];
        const DrawList& list = pass.list;
        if (!plan.isPainted || plan.source || pass.cellReads.empty()) continue;
        if (list.Indices().size() != pass.cellReads.size() * 6) return std::nullopt;
        for (size_t cell = 0; cell < pass.cellReads.size(); ++cell) {
            const auto [low, high] = cellOnScreen(list, plan, cell);
            // The pixels whose centres lie within it.
            const PixelRect pixels{glm::clamp(Vec2i(glm::ceil(low - 0.5f)), Vec2i(0), size),
                                   glm::clamp(Vec2i(glm::ceil(high - 0.5f)), Vec2i(0), size)};
            for (PixelRect& part : parts) {
                const bool isCut = pixels.min.x < part.max.x && part.min.x < pixels.max.x &&
                                   pixels.min.y < part.max.y && part.min.y < pixels.max.y;
                if (isCut) part = part.Union(pixels);
            }
        }
    }
    return parts;
}

void GlPainter::KeepPainted(const Frame& frame, Vec2i size) {
    const auto passes = frame.Passes();
    m_Kept.resize(passes.size());
    m_KeptSize = size;
    for (size_t i = 0; i < passes.size(); ++i) {
        const PassPlan& plan = m_Plans[i];
        KeptPass& kept = m_Kept[i];
        // The triangles of a pass that reads no picture, the world's among them, tell what the next frame changes,
        // where the next frame compares them.
        const bool isCompared = plan.isPainted && !plan.readsPicture && (!plan.source || m_UncomparedSources <= 1);
        const bool isSame = kept.isCompared && isCompared && kept.look == plan.look;
        kept.isPainted = plan.isPainted;
        kept.look = plan.look;
        kept.frameLook = plan.frameLook;
        kept.chainLook = plan.chainLook;
        kept.isCompared = isCompared;
        kept.runs.clear();
        if (isCompared && plan.source)
            for (const GlStillLayers::Run& run : plan.runs)
                kept.runs.emplace_back(run, run.layer ? run.layer->content : 0);
        if (isSame) continue;
        kept.vertices.clear();
        kept.extraUVs.clear();
        kept.indices.clear();
        kept.batches.clear();
        if (!isCompared) continue;
        const DrawList& list = passes[i].list;
        kept.vertices.assign(list.Vertices().begin(), list.Vertices().end());
        kept.extraUVs.assign(list.VertexExtraUVs().begin(), list.VertexExtraUVs().end());
        kept.indices.assign(list.Indices().begin(), list.Indices().end());
        for (const DrawList::Batch& batch : list.Batches())
            kept.batches.push_back(
                {batch.firstIndex, batch.indexCount, LookOf(batch, passes[i]), batch.material->isWorld});
    }
}

size_t GlPainter::LookOf(const DrawList::Batch& batch, const Pass& pass, bool readsPicture, const Rect* sourceRegion) {
    const MaterialDefinition& material = *batch.material;
    const GlProgram& program = ProgramOf(material, batch.texture != nullptr || readsPicture);
    size_t look = std::hash<const void*>{}(&program);
    look = MixHash(look, std::hash<const void*>{}(batch.texture));
    look = MixHash(look, batch.texture ? batch.texture->revision : 0);
    look = MixHash(look, static_cast<size_t>(batch.blend) << 4 | batch.hasExtraUVs << 3 | material.isWorld << 2 |
                             material.usesDepth << 1 | material.isOneSided);
    for (const GlProgram::Uniform& uniform : program.Uniforms()) {
        if (uniform.type == GL_FLOAT_MAT4) continue;
        const Vec4 value =
            ValueOf(uniform.name, material, pass.list.GetView(), sourceRegion ? *sourceRegion : pass.shown);
        for (int i = 0; i < 4; ++i) look = MixHash(look, std::hash<float>{}(value[i]));
    }
    return look;
}

void GlPainter::PaintRuns(const Pass& pass, const PassPlan& plan, const Shown* source) {
    if (plan.usesDepth) glClear(GL_DEPTH_BUFFER_BIT);
    // Of a pass that the picture under the parts holds in part, what is painted before its place or from it on. A
    // kept layer lies wholly on one side.
    size_t low = 0, high = std::numeric_limits<size_t>::max();
    if (static_cast<size_t>(&plan - m_Plans.data()) == m_Under.from.pass) {
        if (m_Span == Span::Before) high = m_Under.from.index;
        if (m_Span == Span::From) low = m_Under.from.index;
    }
    for (const GlStillLayers::Run& whole : plan.runs) {
        if (whole.endIndex <= low || whole.firstIndex >= high) continue;
        const GlStillLayers::Run run{std::max(whole.firstIndex, low), std::min(whole.endIndex, high), whole.layer};
        if (!run.layer || !run.layer->isPainted) {
            PaintBatches(pass, plan, run, source);
            continue;
        }
        PaintLayer(*run.layer, plan.size);
        ++m_KeptLayers;
    }
}

void GlPainter::PaintBatches(const Pass& pass, const PassPlan& plan, const GlStillLayers::Run& run,
                             const Shown* source) {
    const MaterialDefinition* material = nullptr;
    bool isTextured = false, isUsable = false;
    const auto batches = pass.list.Batches();
    for (size_t b = 0; b < batches.size(); ++b) {
        const DrawList::Batch& batch = batches[b];
        size_t first = std::max(batch.firstIndex, run.firstIndex);
        size_t end = std::min(batch.firstIndex + batch.indexCount, run.endIndex);
        // A part is handed only the triangles that reach it. A kept layer is painted whole, and an effect's cells go
        // over all together, since the driver paints a few of them a step apart from the whole grid.
        if (m_Part && !run.layer && first < end && !source) std::tie(first, end) = WithinPart(pass, plan, first, end);
        if (first >= end) continue;
        if (const bool needsTexture = batch.texture || source;
            material != batch.material.get() || isTextured != needsTexture) {
            material = batch.material.get();
            isTextured = needsTexture;
            isUsable = UseMaterial(*material, isTextured, pass.list.GetView(), source ? source->region : pass.shown);
        }
        if (!isUsable) continue;

        const GlTexture* texture = source ? &source->picture->GetTexture() : nullptr;
        if (texture) {
            texture->Bind();
        } else {
            const auto [color, mask] = m_Textures.Bind(batch.texture);
            texture = color;
            m_BoundMask = mask->Kind();
        }
        SetDrawState(batch.blend, material->usesDepth, material->isOneSided, batch.hasExtraUVs);
        const GlProgram& program = ProgramOf(*material, isTextured);
        NoteState({.program = &program,
                   .blend = batch.blend,
                   .usesDepth = material->usesDepth,
                   .hasExtraUVs = program.ReadsExtraUVs() && batch.hasExtraUVs,
                   .texture = program.ReadsTexture() ? texture->Kind() : 0,
                   .mask = program.ReadsMask() ? m_BoundMask : 0,
                   .target = m_BoundTarget});
        const BatchIndices& indices = plan.batches[b];
        GLuint low = 0, high = indices.last;
        if (end - first != batch.indexCount) {
            const auto [lowest, highest] = std::ranges::minmax(pass.list.Indices().subspan(first, end - first));
            low = lowest - indices.base;
            high = highest - indices.base;
        }
        const size_t size = indices.type == GL_UNSIGNED_SHORT ? 2 : 4;
        const void* offset = Offset(indices.offset + (first - batch.firstIndex) * size);
        const auto count = static_cast<GLsizei>(end - first);
        m_TrianglesDrawn += static_cast<size_t>(count) / 3;
        if (m_HasBaseVertex) {
            glDrawRangeElementsBaseVertex(GL_TRIANGLES, low, high, count, indices.type, offset, indices.base);
        } else {
            PointAttributes(plan, indices.base);
            glDrawRangeElements(GL_TRIANGLES, low, high, count, indices.type, offset);
        }
        ++m_DrawCalls;
    }
}

std::pair<size_t, size_t> GlPainter::WithinPart(const Pass& pass, const PassPlan& plan, size_t first, size_t end) {
    const size_t index = static_cast<size_t>(&plan - m_Plans.data());
    if (m_TriangleBoxes.size() <= index) m_TriangleBoxes.resize(m_Plans.size());
    std::vector<PixelRect>& boxes = m_TriangleBoxes[index];
    const DrawList& list = pass.list;
    if (boxes.empty()) {
        // A picture for an effect is painted from its own corner, and the screen from the pass's region.
        const Vec2 origin = plan.source ? Vec2(0) : Vec2(plan.min), size(plan.size);
        // A pixel is painted where its centre lies inside a triangle, and a margin of one takes in any rounding.
        // A corner behind the eye may put the triangle anywhere.
        constexpr int Anywhere = std::numeric_limits<int>::max() / 2;
        boxes.resize(list.Indices().size() / 3, PixelRect{Vec2i(-Anywhere), Vec2i(Anywhere)});
        for (const DrawList::Batch& each : list.Batches()) {
            for (size_t t = each.firstIndex / 3; t < (each.firstIndex + each.indexCount) / 3; ++t) {
                Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
                bool isFinite = true;
                for (size_t k = 0; k < 3; ++k) {
                    const Vec4 clip = list.GetView().ToClip(list.Vertices()[list.Indices()[t * 3 + k]].position,
                                                            each.material->isWorld);
                    isFinite &= clip.w > 0 && std::isfinite(clip.x) && std::isfinite(clip.y);
                    const Vec2 at = origin + (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
                    low = glm::min(low, at);
                    high = glm::max(high, at);
                }
                const bool isInRange = glm::all(glm::lessThan(glm::abs(low), Vec2(Anywhere / 2))) &&
                                       glm::all(glm::lessThan(glm::abs(high), Vec2(Anywhere / 2)));
                if (isFinite && isInRange) boxes[t] = {Vec2i(glm::floor(low)) - 1, Vec2i(glm::ceil(high)) + 1};
            }
        }
    }
    const PixelRect& part = *m_Part;
    const auto reaches = [&](size_t at) {
        const PixelRect& box = boxes[at / 3];
        return box.min.x < part.max.x && part.min.x < box.max.x && box.min.y < part.max.y && part.min.y < box.max.y;
    };
    // The triangles between the first and the last that reach it are handed over too: a batch is painted in order.
    // The driver paints a pair of triangles that makes a rectangle, or an effect's cell, otherwise than two apart, and
    // pairs them from the first that it is handed, so the run keeps the pairs of the whole.
    const size_t whole = first, wholeEnd = end;
    while (first < end && !reaches(first)) first += 3;
    while (end > first && !reaches(end - 3)) end -= 3;
    if (first == end) return {first, end};
    first = whole + (first - whole) / 6 * 6;
    end = std::min(whole + (end - whole + 5) / 6 * 6, wholeEnd);
    return {first, end};
}

void GlPainter::PaintLayer(const GlStillLayers::Layer& layer, Vec2i size) {
    m_LayerProgram.Use();
    const Vec2 min = Vec2(layer.min) / Vec2(size), extent = Vec2(layer.size) / Vec2(size);
    m_LayerRect.Set(Vec4(min * 2.f - 1.f, extent * 2.f));
    layer.target.GetTexture().Bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetCapability(GL_BLEND, !layer.isOnBackground);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    NoteState({.program = &m_LayerProgram,
               .blend = layer.isOnBackground ? Blend::Opaque : Blend::Alpha,
               .texture = layer.target.GetTexture().Kind(),
               .target = m_BoundTarget});
    glBindVertexArray(m_NoAttributes);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    ++m_DrawCalls;
    glBindVertexArray(m_Layout);
}

void GlPainter::Upload(const Frame& frame) {
    if (Scenes::UnloadedSince(m_Unloads)) {
        for (GlStreamBuffer* buffer : {&m_Vertices, &m_ExtraUVs, &m_Indices}) buffer->LetGo();
        m_IndexBytes = {};
        // The textures that the kept frame names may be gone.
        m_Kept = {};
        m_IsKeptShown = false;
    }
    const auto passes = frame.Passes();
    size_t vertices = 0, extraUVs = 0;
    m_IndexBytes.clear();
    for (size_t i = 0; i < passes.size(); ++i) {
        PassPlan& plan = m_Plans[i];
        if (!plan.isPainted) continue;
        const DrawList& list = passes[i].list;
        plan.vertices = std::exchange(vertices, vertices + list.Vertices().size_bytes());
        plan.extraUVs = std::exchange(extraUVs, extraUVs + list.VertexExtraUVs().size_bytes());
        for (const DrawList::Batch& batch : list.Batches()) {
            const auto indices = list.Indices().subspan(batch.firstIndex, batch.indexCount);
            const auto [low, high] =
                indices.empty() ? std::ranges::min_max_result<std::uint32_t>{0, 0} : std::ranges::minmax(indices);
            const bool isShort = high - low <= 0xffff;
            // Long indices are aligned to their size.
            if (!isShort) m_IndexBytes.resize((m_IndexBytes.size() + 3) & ~size_t{3});
            plan.batches.push_back({m_IndexBytes.size(), isShort ? GLenum{GL_UNSIGNED_SHORT} : GLenum{GL_UNSIGNED_INT},
                                    static_cast<GLint>(low), high - low});
            // Written in place, which spares a check of the capacity for each index.
            const auto put = [&]<class Index>(Index) {
                const size_t at = m_IndexBytes.size();
                m_IndexBytes.resize(at + indices.size() * sizeof(Index));
                std::uint8_t* bytes = m_IndexBytes.data() + at;
                for (const std::uint32_t index : indices) {
                    const auto counted = static_cast<Index>(index - low);
                    std::memcpy(bytes, &counted, sizeof counted);
                    bytes += sizeof counted;
                }
            };
            isShort ? put(std::uint16_t{}) : put(std::uint32_t{});
        }
    }
    // The driver's fast path also wants the buffer to go on past the last index that a draw reads.
    m_IndexBytes.resize(m_IndexBytes.size() + 8);
    m_Vertices.Reserve(vertices);
    m_ExtraUVs.Reserve(extraUVs);
    m_Indices.Reserve(m_IndexBytes.size());
    m_Indices.PutAt(0, std::span<const std::uint8_t>(m_IndexBytes));
    for (size_t i = 0; i < passes.size(); ++i) {
        if (!m_Plans[i].isPainted) continue;
        const DrawList& list = passes[i].list;
        m_Vertices.PutAt(m_Plans[i].vertices, list.Vertices());
        m_ExtraUVs.PutAt(m_Plans[i].extraUVs, list.VertexExtraUVs());
    }
}

void GlPainter::PointAttributes(const PassPlan& plan, GLint firstVertex) {
    PointVertexAttributes(m_Vertices, plan.vertices + firstVertex * sizeof(DrawList::Vertex), m_ExtraUVs,
                          plan.extraUVs + firstVertex * sizeof(ExtraUVs), m_Indices);
}

void GlPainter::BuildAhead(double seconds) {
    ReleaseCompilerWhenIdle();
    BuildAhead::Progress& progress = BuildAhead::Update();
    // The first picture is not held up.
    if (!progress.isRequested || progress.isDone || m_PaintedFrames < 2) return;
    if (!m_BuildAhead) {
        PlanBuildAhead();
        // What is built from here on takes programs that are all compiled.
        ReleaseCompiler();
    }
    m_BuildAhead->DrawOffscreen(seconds, m_KnownStates);
    glBindVertexArray(m_Layout);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!m_BuildAhead->IsDone()) return;
    progress.isDone = true;
    progress.doneAt = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void GlPainter::PlanBuildAhead() {
    // Every program that a material may paint with, with the blends that its materials give it.
    std::vector<GlBuildAhead::Program> programs{
        {.program = &m_LayerProgram, .isTextured = true, .blends = {Blend::Opaque, Blend::Alpha}, .isLayer = true}};
    const auto add = [&](const MaterialDefinition& material) {
        // What is added with an alpha below 1 is blended, and what covers is not.
        const std::vector<Blend> blends =
            material.blend == Blend::Additive ? std::vector{Blend::Additive} : std::vector{Blend::Alpha, Blend::Opaque};
        for (const bool isTextured : {false, true}) {
            const GlProgram* program = &ProgramOf(material, isTextured);
            auto same = std::ranges::find_if(programs, [&](const GlBuildAhead::Program& each) {
                return each.program == program && each.usesDepth == material.usesDepth &&
                       each.isOneSided == material.isOneSided;
            });
            if (same == programs.end()) {
                programs.push_back({program, isTextured, material.usesDepth, material.isOneSided, blends});
                continue;
            }
            for (const Blend blend : blends)
                if (std::ranges::find(same->blends, blend) == same->blends.end()) same->blends.push_back(blend);
        }
    };
    for (const std::string& name : Resources::List("Materials")) {
        const Material material = Material::Parse(std::string_view(name).substr(std::string_view("Materials/").size()));
        // A material that starts with its plain look may leave it.
        const auto& definition = material.FullDefinition();
        add(*definition);
        if (definition->plain) add(*definition->plain);
    }

    std::vector<GlBuildAhead::Page> pages;
    const auto isPowerOfTwo = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
    const auto shape = [&](Vec2i size) { return std::pair(isPowerOfTwo(size.x), isPowerOfTwo(size.y)); };
    for (const Texture* texture : Sprite::Pages()) {
        // A mask has half the page's sides.
        GlBuildAhead::Page page{texture->size};
        if (!texture->maskResource.empty()) page.mask = texture->size / 2;
        const bool isKnown = std::ranges::any_of(pages, [&](const GlBuildAhead::Page& each) {
            return shape(each.size) == shape(page.size) && each.mask.has_value() == page.mask.has_value() &&
                   (!page.mask || shape(*each.mask) == shape(*page.mask));
        });
        if (!isKnown) pages.push_back(page);
    }
    m_BuildAhead = std::make_unique<GlBuildAhead>(programs, pages, m_PaintsToWindow, m_HasBaseVertex);
}

void GlPainter::ReleaseCompilerWhenIdle() {
    if (m_FramesSinceCompile && ++*m_FramesSinceCompile >= FramesToReleaseCompiler) ReleaseCompiler();
}

void GlPainter::ReleaseCompiler() {
    glReleaseShaderCompiler();
    m_FramesSinceCompile.reset();
    // Compiling leaves the heaps with much that is free between what is still used.
    TrimHeaps();
    // Mesa's compiler is a library of tens of megabytes of code that only compiling runs, and which would otherwise
    // stay resident for the rest of the run.
    LetGoOfLibraryPages({"libLLVM"});
}

void GlPainter::NoteState(const GlDrawState& state) {
    if (m_KnownStates.insert(state).second && BuildAhead::Current().isDone) ++BuildAhead::Update().lateStates;
}

const GlProgram& GlPainter::ProgramOf(const MaterialDefinition& material, bool isTextured) {
    const GlProgram*& program = m_ProgramsOf[material.shader][isTextured];
    if (!program) {
        const ShaderSource variant = VariantOf(*material.shader, isTextured);
        const auto [made, isNew] = m_Programs.try_emplace(variant.text, variant);
        program = &made->second;
        if (isNew) m_FramesSinceCompile = 0;
    }
    return *program;
}

Vec4 GlPainter::ValueOf(const std::string& uniform, const MaterialDefinition& material, const View& view,
                        const Rect& sourceRegion) const {
    if (uniform == "u_Bend") return Vec4(material.isWorld ? view.curvature : 0, view.eye.z, 0, 0);
    if (uniform == "u_Light") return Vec4(material.isWorld ? view.light : Vec3(1), 1);
    if (uniform == "u_SourceRegion") return Vec4(sourceRegion.min, sourceRegion.size);
    if (uniform == "u_Aspect") return Vec4(Screen::Aspect());
    if (uniform == "u_Time") return Vec4(static_cast<float>(Time::Now()));
    const auto* own = material.Find(uniform);
    return own ? own->value : ShaderGlobals::Get(uniform);
}

bool GlPainter::UseMaterial(const MaterialDefinition& material, bool isTextured, const View& view,
                            const Rect& sourceRegion) {
    const GlProgram& program = ProgramOf(material, isTextured);
    if (!program.IsValid()) return false;
    program.Use();
    for (const GlProgram::Uniform& uniform : program.Uniforms()) {
        if (uniform.type == GL_FLOAT_MAT4)
            glUniformMatrix4fv(uniform.location, 1, false, &view.worldToClip[0].x);
        else
            uniform.Set(ValueOf(uniform.name, material, view, sourceRegion));
    }
    return true;
}

}  // namespace loam
