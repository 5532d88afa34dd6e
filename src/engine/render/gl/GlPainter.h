// Paints frames with OpenGL ES 3. Its context must be current for as long as it lives. It may outlive a run of the
// Engine: it then drops that run's textures and keeps the compiled shaders.
#pragma once

#include <unordered_map>

#include "engine/core/Strings.h"
#include "engine/render/Frame.h"
#include "engine/render/Picture.h"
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

private:
    // A null target is the window.
    void Paint(const Frame& frame, GlTarget* target, const Rect& area);
    void PaintPass(const Pass& pass, const Pass* source, const GlTarget* sourceTarget);
    void Upload(const DrawList& list);
    bool UseMaterial(const MaterialDefinition& material, bool isTextured, const View& view, const Rect& sourceRegion);

    GlName<glGenVertexArrays, glDeleteVertexArrays> m_Layout;
    GlBuffer m_Vertices, m_ExtraUVs, m_Indices;
    GlTarget m_Offscreen;
    // One for each pass that feeds an effect.
    std::map<size_t, GlTarget> m_EffectSources;
    // By their text, which outlasts the run.
    NameMap<GlProgram> m_Programs;

    Life m_Run;
    // Each shader's two programs: without a texture, and with one.
    std::unordered_map<std::shared_ptr<const ShaderSource>, std::array<const GlProgram*, 2>> m_ProgramsOf;
    GlTextureCache m_Textures;
};

}  // namespace loam
