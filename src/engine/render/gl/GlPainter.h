// Paints frames with OpenGL ES 3. Its context must be current for as long as it lives. It may outlive a run of the
// Engine: it then drops that run's textures and keeps the compiled shaders.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/render/Frame.h"
#include "engine/render/Picture.h"
#include "engine/render/gl/GlBuildAhead.h"
#include "engine/render/gl/GlStillLayers.h"
#include "engine/render/gl/GlTextureCache.h"

namespace loam {

class GlPainter {
public:
    GlPainter();

    // Into a rectangle of the window, in pixels, with black around it. A frame of another size is scaled to fit. It
    // may paint ahead: an effect then shows the picture of the world that the frame before painted, so that the driver
    // paints this frame's while the game goes on. While the pictures that effects read stay as they are, it paints
    // offscreen and copies that to the window, so that the next frame may paint only what changed. Where the window
    // may keep its picture, as when it shows the last one painted offscreen at that size, and nothing that shows has
    // changed since, it is left as it is. Returns whether the window was painted. Where the window's picture being
    // painted still holds the last one that this copied there from offscreen, as `isLastHeld` tells, only what was
    // painted offscreen since is copied again, and the bands around the area are left as they are.
    bool PaintToWindow(const Frame& frame, Vec2i size, const Rect& area, bool mayKeepWindow = false,
                       bool isLastHeld = false);
    // In the window's pixels, from its lower left.
    struct WindowPart {
        Vec2i min{0}, size{0};
    };
    // All that the last PaintToWindow changed in the window since the picture painted there before, which the window
    // may keep: none where that is not known, as when the window could not keep it.
    const std::optional<std::vector<WindowPart>>& WindowParts() const { return m_WindowParts; }
    // The same, unless it is to be read at once: such a picture shows its own frame, and is painted whole. Otherwise,
    // where the picture painted last offscreen is just that of the frame before and the pictures that effects read
    // look as they did, only the parts of the screen that changed are painted again, over the last picture, from the
    // pictures as they are.
    void PaintOffscreen(const Frame& frame, Vec2i size, bool mayPaintAhead);
    // Does what painting a frame of that size asks of the game's thread alone, and which does not touch the pictures
    // that the driver may still be painting: it uploads the lists and plans the kept layers. The driver can then start
    // on the frame as soon as it is painted. Painting a frame for which it was not done does it first.
    void Prepare(const Frame& frame, Vec2i size);
    // Paints the picture that the prepared frame's first pass paints for an effect, such as the world, while the driver
    // may still be painting the frame before, if that touches nothing of it: every texture is on the card already and
    // no kept layer is new. The driver paints what it was given in order, so the picture that the frame before reads
    // is painted over only once that frame is done. Returns whether it painted it; painting the frame then goes on
    // with the passes after it.
    bool PaintSourcesFirst(const Frame& frame, Vec2i size);
    // Stands for all that painting the frame at that size into that area would show, as far as this frame's own
    // content decides it: frames of one look give the same picture. It counts every vertex, index and batch of the
    // passes that are shown, with each batch's program, texture and revision, and the values of all the uniforms that
    // its program reads, shader globals and time among them. An effect that shows the world of the frame before is
    // not told apart: see Display::Draw.
    size_t LookOf(const Frame& frame, Vec2i size, const Rect& area);
    // What was last painted offscreen.
    Picture ReadOffscreen(Vec2i size);
    // Rows of it, counted from the bottom, in the layout of a Picture's pixels.
    void ReadOffscreenRows(Vec2i size, int firstRow, int rows, std::uint8_t* pixels);
    // How many runs of the last frame were painted from a kept picture.
    int KeptLayers() const { return m_KeptLayers; }
    // How many draw calls the last frame made, those that painted kept pictures among them; a picture copied as it
    // is takes none.
    int DrawCalls() const { return m_DrawCalls; }
    // How many triangles those draw calls handed to the driver, which shades the corners of each.
    size_t TrianglesDrawn() const { return m_TrianglesDrawn; }
    // The share of the screen that the last frame painted: 1 unless it painted only what changed. Of the pictures that
    // effects read, it painted the share that PaintedSourceShare tells.
    double PaintedShare() const { return m_PaintedShare; }
    double PaintedSourceShare() const { return m_PaintedSourceShare; }
    // Once the run has asked for it (see BuildAhead), and from the second frame on, builds the driver's programs for
    // what is still to be drawn offscreen, for about that many seconds; all is built once that is done. What the
    // window alone has is drawn as frames paint on it. Call it after a frame has been handed to the driver, painted or
    // not: it also lets the driver free its compiler once frames have gone by without a compile.
    void BuildAhead(double seconds);

private:
    // The pictures of a pass that feeds an effect.
    struct EffectSource {
        // The one painted last, and the one painted while it is shown, which is kept only while that pays.
        std::array<std::unique_ptr<GlTarget>, 2> pictures;
        size_t latest = 0;
        // Of the latest picture.
        std::int64_t frame = -1;
        Vec2i size{0};
        Rect shown;
        Life camera;
        // Of what each picture shows, as the pass's look with those of the pictures it was painted from.
        std::array<size_t, 2> looks{};
        // How long, in seconds, the game waited for the driver to finish it the last time it was read at once.
        double wait = 0;
    };
    // What a pass that follows one for an effect reads.
    struct Shown {
        const GlTarget* picture = nullptr;
        // The part of the view that the picture shows.
        Rect region;
        // The source whose wait to measure, when the picture was painted in this frame.
        EffectSource* waitsFor = nullptr;
        // The look of the pass that the picture shows, with those of the pictures it was painted from.
        size_t look = 0;
    };

    // A batch's indices count from its lowest vertex, and are short where they can be: Mesa's software driver then
    // takes its lists whole, and paints a pair of triangles that makes a rectangle on its fast path for such.
    struct BatchIndices {
        // In bytes.
        size_t offset = 0;
        GLenum type = GL_UNSIGNED_SHORT;
        // The lowest vertex, from the pass's first, and the highest index.
        GLint base = 0;
        GLuint last = 0;
    };

    // How far the painting of a frame has come.
    struct Progress {
        size_t nextPass = 0;
        bool isScreenCleared = false;
        // What the next pass reads.
        Shown source;
        size_t sourcesUsed = 0;
    };

    // How a pass of the prepared frame is painted.
    struct PassPlan {
        // Hidden passes, and those that would paint nothing on the screen, are left out.
        bool isPainted = false;
        bool usesDepth = false;
        // In the pixels of the area painted into; the size is that of its own picture, if it has one.
        Vec2i min{0}, size{0};
        // Where its list starts in the buffers, in bytes.
        size_t vertices = 0, extraUVs = 0;
        // One for each batch of its list.
        std::vector<BatchIndices> batches;
        // Of the picture that it paints for an effect, or none when it paints on the screen.
        std::optional<size_t> source;
        // Whether it reads the picture of the pass before it.
        bool readsPicture = false;
        // All that it shows, as LookOf tells it, and the part of that which frames it: target, regions and view.
        size_t look = 0, frameLook = 0;
        // Of what its picture, or what it paints on the screen, is painted from: its own look with that of each
        // picture it reads, back to the first, for an effect's list looks the same when the picture it reads does not.
        size_t chainLook = 0;
        // The chain's look of the pass whose picture it reads, and whether it is the first to paint on the screen.
        size_t readsLook = 0;
        bool isFirstOnScreen = false;
        // For the world, which reads no picture itself and so can be painted in layers.
        GlStillLayers* layers = nullptr;
        // The whole list, or, for an effect that stands still, the whole list as one layer.
        GlStillLayers::Run whole, kept;
        std::span<const GlStillLayers::Run> runs;
    };

    // What a pass painted offscreen was painted from, to tell what the next frame changes.
    struct KeptPass {
        bool isPainted = false;
        size_t look = 0, frameLook = 0, chainLook = 0;
        // Of a pass that reads no picture, which is told apart triangle by triangle; its list, and the look and
        // projection of each of its batches.
        bool isCompared = false;
        std::vector<DrawList::Vertex> vertices;
        std::vector<ExtraUVs> extraUVs;
        std::vector<std::uint32_t> indices;
        struct Batch {
            size_t firstIndex, indexCount, look;
            bool isWorld;
        };
        std::vector<Batch> batches;
        // Of a picture for an effect: the runs it was painted in, and the content of each run's layer.
        std::vector<std::pair<GlStillLayers::Run, size_t>> runs;
    };
    // In pixels of the area painted into.
    struct PixelRect {
        double Area() const { return double{1} * std::max(max.x - min.x, 0) * std::max(max.y - min.y, 0); }
        PixelRect Union(const PixelRect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
        // Whether the two overlap or lie closer than the gap.
        bool Touches(const PixelRect& other, int gap) const {
            return min.x <= other.max.x + gap && other.min.x <= max.x + gap && min.y <= other.max.y + gap &&
                   other.min.y <= max.y + gap;
        }

        Vec2i min{0}, max{0};
    };

    // A place in the painting order: the pass, and the index of the pass's list from which on.
    struct Place {
        auto operator<=>(const Place&) const = default;

        size_t pass = 0, index = 0;
    };
    // The screen as every pass paints it before a place, kept while nothing painted before that place changes, as
    // under the idling figures and the blinking mark of a paused battle: a frame painted in parts copies it into each
    // part and paints only from that place on, in place of clearing the part and painting all that lies below.
    struct Under {
        std::unique_ptr<GlStillLayers::Layer> picture;
        Place from;
        // Of the last frames in a row painted in parts, the earliest place of a change in each.
        std::deque<Place> firsts;
    };
    // Which of the frame a painting takes, when not all of it.
    enum class Span { All, Before, From };

    // Unless the frame was prepared for that size already.
    void PrepareOnce(const Frame& frame, Vec2i size);
    // The place at or before the given one from which the painting of the prepared frame can go on over a picture of
    // all painted before it: the start of a batch or a run, none inside a kept layer, and a pass that tests depth or
    // reads a picture from its start.
    Place PlaceToPaintFrom(const Frame& frame, Place place) const;
    // After the parts that the prepared frame paints are known: whether they are painted over the kept picture of the
    // screen under them, which is painted first where it is due.
    void PlanUnder(const Frame& frame);
    // Paints the screen before the place of the picture under the parts.
    void PaintUnder(const Frame& frame, const Rect& area);
    // Copies that picture into every part of the screen of that size at once, as plain memory, which costs the driver
    // far less than painting it there pixel by pixel. Whether it could: the parts must not overlap, since each is then
    // painted over the copy.
    bool CopyUnder(Vec2i size);
    // The looks of each pass, as LookOf tells them; the frame's whole look.
    size_t PassLooks(const Frame& frame);
    // The parts of the screen that differ from the picture painted last offscreen, where every pass that reads an
    // effect's picture looks as it did, and each picture for an effect looks as it did or changed in a small part:
    // that part is painted again over the kept picture (see m_SourceParts), and the screen again where the effect
    // reads it. None otherwise. However large, they spare painting the pictures that effects read whole, which is most
    // of the work. They tell what differs from the kept passes, which the caller checks the picture still shows.
    std::optional<std::vector<PixelRect>> ChangedParts(const Frame& frame, Vec2i size);
    // Whether every pass that feeds or reads an effect looks as in the kept frame, or, if they may change, whether
    // those that do are pictures for an effect that read none, whose triangles were kept.
    bool AreEffectsAsKept(const Frame& frame, bool mayPicturesChange = false) const;
    // The pixels that a pass paints solid with rectangles, each with the index of its first triangle: pairs of
    // triangles that split an upright rectangle along a diagonal, in a batch painted without blending, in a pass on the
    // screen that tests no depth. What lies below such a rectangle does not show. A pixel is painted where its centre
    // lies inside, and a margin of one leaves out any rounding.
    static std::vector<std::pair<PixelRect, size_t>> SolidRectangles(const Pass& pass, const PassPlan& plan);
    // Paints the changed parts of the pictures that effects read, over the pictures of the kept frame.
    void PaintSourceParts(const Frame& frame);
    // Keeps what the frame just painted offscreen was painted from.
    void KeepPainted(const Frame& frame, Vec2i size);
    // Limits painting to the part, if there is one, and to the rectangle.
    void Scissor(Vec2i min, Vec2i size);
    // A null target is the window.
    void Paint(const Frame& frame, GlTarget* target, const Rect& area, bool mayPaintAhead);
    // Before the first pass of a frame.
    void StartPainting(const Frame& frame);
    // Paints the passes from where the painting of the frame has come, up to the first one on the screen if asked.
    void PaintPasses(const Frame& frame, GlTarget* target, const Rect& area, bool mayPaintAhead, bool stopsAtScreen);
    // Puts each pass's list into the buffers at the places that its plan gives.
    void Upload(const Frame& frame);
    // Points the vertex attributes at a pass's list, from the given vertex on.
    void PointAttributes(const PassPlan& plan, GLint firstVertex = 0);
    // Whether a second picture of the source pays, and whether its last one would be shown.
    static bool PaysToShowLast(const EffectSource& source, Vec2i size, Vec2i screen);
    static bool ShowsLast(const EffectSource& source, const Pass& pass, Vec2i size, Vec2i screen);
    // Chooses the picture to paint the pass in, and the one that its effect shows.
    std::pair<GlTarget&, Shown> ChoosePictures(EffectSource& source, const Pass& pass, size_t look, Vec2i size,
                                               Vec2i screen, bool mayShowLast);
    // Tells the runs to paint the pass in.
    std::span<const GlStillLayers::Run> PlanRuns(const Pass& pass, PassPlan& plan);
    // Keeps the picture of an effect on the screen that has looked the same, as has the picture that it reads, for a
    // while, as in a paused battle: its pixels are then copied in place, which costs less than reading the picture
    // through the effect again. Only an opaque effect that paints first on the screen is kept, so that the copy shows
    // just what painting it there would. Gives its runs, or none where it is not kept.
    std::optional<std::span<const GlStillLayers::Run>> PlanStillEffect(size_t index, const Pass& pass, PassPlan& plan);
    // Paints the pass's layers that are not painted yet. A kept effect is painted only from a picture that shows what
    // its layer stands for; where the picture shows another, the pass is painted as it is.
    void PaintNewLayers(const Pass& pass, const PassPlan& plan, const Shown* source);
    // All that a batch's look depends on besides its triangles. A pass that reads a picture paints with the textured
    // program, and takes the part of the view that the picture shows.
    size_t LookOf(const DrawList::Batch& batch, const Pass& pass, bool readsPicture = false,
                  const Rect* sourceRegion = nullptr);
    // A pass that reads a picture takes the part of the view that the picture shows.
    void PaintRuns(const Pass& pass, const PassPlan& plan, const Shown* source);
    void PaintBatches(const Pass& pass, const PassPlan& plan, const GlStillLayers::Run& run, const Shown* source);
    // Of the indices from `first` to `end` of one batch, the run that holds every triangle which may paint a pixel of
    // the part being painted; empty where none does.
    std::pair<size_t, size_t> WithinPart(const Pass& pass, const PassPlan& plan, size_t first, size_t end);
    void PaintLayer(const GlStillLayers::Layer& layer, Vec2i size);
    const GlProgram& ProgramOf(const MaterialDefinition& material, bool isTextured);
    Vec4 ValueOf(const std::string& uniform, const MaterialDefinition& material, const View& view,
                 const Rect& sourceRegion) const;
    bool UseMaterial(const MaterialDefinition& material, bool isTextured, const View& view, const Rect& sourceRegion);
    // Plans what to build ahead for the run's materials.
    void PlanBuildAhead();
    // Counts a state met for the first time once all was built ahead.
    void NoteState(const GlDrawState& state);
    // Lets the driver free what it needs only to compile shaders, once frames have gone by without a compile.
    void ReleaseCompilerWhenIdle();
    void ReleaseCompiler();

    GlName<glGenVertexArrays, glDeleteVertexArrays> m_Layout, m_NoAttributes;
    // They keep what a scene grew them to until it is unloaded, as the lists do.
    GlStreamBuffer m_Vertices{GL_ARRAY_BUFFER}, m_ExtraUVs{GL_ARRAY_BUFFER}, m_Indices{GL_ELEMENT_ARRAY_BUFFER};
    int m_Unloads = 0;
    // What the index buffer is filled from, as the batches count them.
    std::vector<std::uint8_t> m_IndexBytes;
    // Whether a draw can count its indices from a vertex of its own choice; without that, the attributes are pointed
    // anew for each batch.
    bool m_HasBaseVertex = false;
    // Whether a picture can be copied into another as it is.
    bool m_HasCopyImage = false;
    GlTarget m_Offscreen;
    // One for each pass that feeds an effect.
    std::map<size_t, EffectSource> m_EffectSources;
    // What each of them keeps of its drawables.
    std::map<size_t, GlStillLayers> m_StillLayers;
    // And each pass on the screen that reads no picture, by its place in the frame.
    std::map<size_t, GlStillLayers> m_ScreenLayers;
    // Each effect on the screen that is kept while it stands still, by its place in the frame: what it shows, how many
    // frames in a row it has shown that, and its picture once it has settled.
    struct StillEffect {
        size_t look = 0;
        int frames = 0;
        std::unique_ptr<GlStillLayers::Layer> layer;
    };
    std::map<size_t, StillEffect> m_StillEffects;
    GlProgram m_LayerProgram;
    GlProgram::Uniform m_LayerRect;
    // One for each pass of the prepared frame, which Paint takes.
    std::vector<PassPlan> m_Plans;
    Progress m_Progress;
    Vec2i m_PreparedSize{0};
    bool m_IsPrepared = false;
    int m_KeptLayers = 0, m_DrawCalls = 0;
    size_t m_TrianglesDrawn = 0;
    // For a frame painted in parts: the box of each triangle of each pass in the pixels of the picture that it paints,
    // worked out when a part first needs it. The driver shades the corners of every triangle that it is handed, and
    // sets each one up, even where the part leaves nothing of it to paint.
    std::vector<std::vector<PixelRect>> m_TriangleBoxes;
    double m_PaintedShare = 1;
    // The area and size of the last picture that the window was painted with from offscreen, and the parts of the
    // offscreen picture, in its pixels, painted since: none where it was painted whole.
    std::optional<std::pair<Rect, Vec2i>> m_WindowShown;
    std::optional<std::vector<PixelRect>> m_ChangedSinceWindow;
    std::optional<std::vector<WindowPart>> m_WindowParts;
    // Of the prepared frame, from LookOf or Prepare: each pass's looks, and which build of which frame they are of.
    std::vector<std::pair<size_t, size_t>> m_PassLooks;
    const Frame* m_LooksOf = nullptr;
    std::uint64_t m_LooksBuild = 0;
    // What the picture painted last offscreen was painted from, and whether it shows just that: each effect read the
    // picture of its own frame, and nothing was painted over it since.
    std::vector<KeptPass> m_Kept;
    Vec2i m_KeptSize{0};
    bool m_IsKeptShown = false;
    // The parts that the prepared frame paints, when it paints only what changed, and the one being painted.
    std::optional<std::vector<PixelRect>> m_Parts;
    std::optional<PixelRect> m_Part;
    // For each pass, whether something solid that a later pass paints hides it in the part being painted.
    std::vector<bool> m_HiddenInPart;
    // Of the parts: the earliest place of a triangle that differs from the kept frame's.
    Place m_FirstChange;
    Under m_Under;
    // Whether the prepared frame's parts are painted over that picture, and whether it is copied into them already.
    bool m_PaintsOverUnder = false, m_IsUnderCopied = false;
    // What of the frame PaintPasses paints, and from or before which place.
    Span m_Span = Span::All;
    // With the parts: for each pass, the parts of its picture for an effect to paint again, in that picture's pixels.
    std::vector<std::vector<PixelRect>> m_SourceParts;
    // Whether the prepared frame is to be painted whole with each effect reading its own frame's picture, so that the
    // next frame may paint only what changed.
    bool m_PaintsExact = false;
    double m_PaintedSourceShare = 1;
    // Frames to come in which a changed picture for an effect is painted whole without telling what changed.
    int m_UncomparedSources = 0;
    // Whether each effect of the frame being painted reads the picture of its own frame.
    bool m_IsPaintExact = true;
    // By their text, which outlasts the run.
    NameMap<GlProgram> m_Programs;

    // The states that have been drawn, which the driver has compiled.
    GlDrawStates m_KnownStates;
    std::unique_ptr<GlBuildAhead> m_BuildAhead;
    int m_PaintedFrames = 0;
    // Frames since a program was last compiled; none while the compiler is released.
    std::optional<int> m_FramesSinceCompile = 0;
    bool m_PaintsToWindow = false;
    // The kind of mask on the second unit, and that of the target painted into.
    int m_BoundMask = 0, m_BoundTarget = 0;

    Life m_Run;
    // Each shader's two programs: without a texture, and with one.
    std::unordered_map<std::shared_ptr<const ShaderSource>, std::array<const GlProgram*, 2>> m_ProgramsOf;
    GlTextureCache m_Textures;
};

}  // namespace loam
