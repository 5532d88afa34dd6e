// Paints frames with OpenGL ES 3. Its context must be current for as long as it lives. It may outlive a run of the
// Engine: it then drops that run's textures and keeps the compiled shaders.
#pragma once

#include <unordered_map>

#include "engine/core/Strings.h"
#include "engine/render/Frame.h"
#include "engine/render/Picture.h"
#include "engine/render/gl/GlStillLayers.h"
#include "engine/render/gl/GlTextureCache.h"

namespace loam {

class GlPainter {
public:
    GlPainter();

    // Into a rectangle of the window, in pixels, with black around it. A frame of another size is scaled to fit.
    void PaintToWindow(const Frame& frame, Vec2i size, const Rect& area);
    void PaintOffscreen(const Frame& frame, Vec2i size);
    // What was last painted offscreen.
    Picture ReadOffscreen(Vec2i size);
    // Rows of it, counted from the bottom, in the layout of a Picture's pixels.
    void ReadOffscreenRows(Vec2i size, int firstRow, int rows, std::uint8_t* pixels);
    // How many runs of the last frame were painted from a kept picture.
    int KeptLayers() const { return m_KeptLayers; }

private:
    // A null target is the window.
    void Paint(const Frame& frame, GlTarget* target, const Rect& area);
    // Paints the layers that are not painted yet, and tells the runs to paint the pass in.
    std::span<const GlStillLayers::Run> PrepareRuns(const Pass& pass, Vec2i size, GlStillLayers* layers);
    // All that a batch's look depends on besides its triangles.
    size_t LookOf(const DrawList::Batch& batch, const Pass& pass);
    void PaintRuns(const Pass& pass, std::span<const GlStillLayers::Run> runs, Vec2i size, const Pass* source,
                   const GlTarget* sourceTarget);
    void PaintBatches(const Pass& pass, size_t firstIndex, size_t endIndex, const Pass* source,
                      const GlTarget* sourceTarget);
    void PaintLayer(const GlStillLayers::Layer& layer, Vec2i size);
    void Upload(const DrawList& list);
    const GlProgram& ProgramOf(const MaterialDefinition& material, bool isTextured);
    Vec4 ValueOf(const std::string& uniform, const MaterialDefinition& material, const View& view,
                 const Rect& sourceRegion) const;
    bool UseMaterial(const MaterialDefinition& material, bool isTextured, const View& view, const Rect& sourceRegion);

    GlName<glGenVertexArrays, glDeleteVertexArrays> m_Layout, m_NoAttributes;
    GlBuffer m_Vertices, m_ExtraUVs, m_Indices;
    GlTarget m_Offscreen;
    // One for each pass that feeds an effect.
    std::map<size_t, GlTarget> m_EffectSources;
    // What each of them keeps of its drawables.
    std::map<size_t, GlStillLayers> m_StillLayers;
    GlProgram m_LayerProgram;
    GlProgram::Uniform m_LayerRect;
    // The one run of a pass that is painted as it is.
    GlStillLayers::Run m_Whole;
    int m_KeptLayers = 0;
    // By their text, which outlasts the run.
    NameMap<GlProgram> m_Programs;

    Life m_Run;
    // Each shader's two programs: without a texture, and with one.
    std::unordered_map<std::shared_ptr<const ShaderSource>, std::array<const GlProgram*, 2>> m_ProgramsOf;
    GlTextureCache m_Textures;
};

}  // namespace loam
