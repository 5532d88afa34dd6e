#include "engine/render/gl/GlPainter.h"

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace loam {
namespace {

// The attribute locations of Shaders/Common.
constexpr GLuint PositionAt = 0, UVAt = 1, ColorAt = 2, ValuesAt = 3, ExtraUVsAt = 8;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

template <class T>
void Stream(GLenum kind, GLuint buffer, std::span<const T> data) {
    glBindBuffer(kind, buffer);
    glBufferData(kind, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STREAM_DRAW);
}

void SetCapability(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

void Clear(const Color& color) {
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool UsesDepth(const Pass& pass) {
    return std::ranges::any_of(pass.list.Batches(), [](const auto& batch) { return batch.material->usesDepth; });
}

}  // namespace

GlPainter::GlPainter() {
    using Vertex = DrawList::Vertex;
    const auto attribute = [](GLuint location, int length, GLenum type, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, length, type, type != GL_FLOAT, sizeof(Vertex), Offset(offset));
    };
    glBindVertexArray(m_Layout);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    attribute(PositionAt, 3, GL_FLOAT, offsetof(Vertex, position));
    attribute(UVAt, 2, GL_FLOAT, offsetof(Vertex, uv));
    attribute(ColorAt, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    for (size_t i = 0; i < VertexValueCount / 4; ++i)
        attribute(ValuesAt + i, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, values) + 4 * i);
    glBindBuffer(GL_ARRAY_BUFFER, m_ExtraUVs);
    for (GLuint i = 0; i < ExtraUVs().size(); ++i)
        glVertexAttribPointer(ExtraUVsAt + i, 2, GL_FLOAT, false, sizeof(ExtraUVs), Offset(i * sizeof(Vec2)));

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
}

void GlPainter::PaintToWindow(const Frame& frame, Vec2i size, const Rect& area) {
    // The window has no depth buffer, which lets the driver drop what a solid triangle covers.
    const bool needsDepth = std::ranges::any_of(
        frame.Passes(), [](const Pass& pass) { return pass.target == Pass::Target::Screen && UsesDepth(pass); });
    if (Vec2(size) == area.size && !needsDepth) return Paint(frame, nullptr, area);
    PaintOffscreen(frame, size);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    Clear({0, 0, 0});
    const Vec2i min = area.min, max = area.Max();
    glBlitFramebuffer(0, 0, size.x, size.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void GlPainter::PaintOffscreen(const Frame& frame, Vec2i size) {
    Paint(frame, &m_Offscreen, {{0, 0}, size});
}

Picture GlPainter::ReadOffscreen(Vec2i size) {
    Picture picture{size, std::vector<std::uint8_t>(size_t{4} * size.x * size.y)};
    m_Offscreen.Bind(size, false);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    for (size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
    return picture;
}

void GlPainter::Paint(const Frame& frame, GlTarget* target, const Rect& area) {
    if (!m_Run.IsAlive()) {
        m_Run = Application::Current().GetLife();
        m_Textures.Clear();
        m_ProgramsOf.clear();
    }
    m_Textures.Prepare(frame);
    const auto bindScreen = [&](bool needsDepth) {
        target ? target->Bind(area.size, needsDepth) : glBindFramebuffer(GL_FRAMEBUFFER, 0);
    };

    // The screen is cleared just before its first pass, so that a tiling renderer goes over it only once.
    bool isCleared = false;
    const Pass* source = nullptr;
    const GlTarget* sourceTarget = nullptr;
    size_t sourcesUsed = 0;
    for (const Pass& pass : frame.Passes()) {
        if (pass.target == Pass::Target::Screen && pass.list.Batches().empty() && pass.background.a == 0) continue;
        const Vec2i min = glm::round(area.min + pass.screenRegion.min * area.size);
        const Vec2i size = glm::max(glm::round(pass.screenRegion.size * area.size * pass.resolution), 1.f);
        GlTarget* own = pass.target == Pass::Target::NextPass ? &m_EffectSources[sourcesUsed++] : nullptr;
        if (own) {
            own->Bind(size, UsesDepth(pass));
            glViewport(0, 0, size.x, size.y);
            Clear(pass.background);
        } else {
            bindScreen(UsesDepth(pass));
            glViewport(min.x, min.y, size.x, size.y);
            if (!std::exchange(isCleared, true)) Clear({0, 0, 0});
            if (pass.background.a > 0) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(min.x, min.y, size.x, size.y);
                Clear(pass.background);
                glDisable(GL_SCISSOR_TEST);
            }
        }
        PaintPass(pass, source, sourceTarget);
        source = own ? &pass : nullptr;
        sourceTarget = own;
    }
    bindScreen(false);
    if (!isCleared) Clear({0, 0, 0});
}

void GlPainter::PaintPass(const Pass& pass, const Pass* source, const GlTarget* sourceTarget) {
    if (UsesDepth(pass)) glClear(GL_DEPTH_BUFFER_BIT);
    Upload(pass.list);

    const MaterialDefinition* material = nullptr;
    bool isTextured = false, isUsable = false;
    for (const DrawList::Batch& batch : pass.list.Batches()) {
        if (const bool needsTexture = batch.texture || sourceTarget;
            material != batch.material.get() || isTextured != needsTexture) {
            material = batch.material.get();
            isTextured = needsTexture;
            isUsable = UseMaterial(*material, isTextured, pass.list.GetView(), source ? source->shown : pass.shown);
        }
        if (!isUsable) continue;

        sourceTarget ? sourceTarget->GetTexture().Bind() : m_Textures.Bind(batch.texture);
        SetCapability(GL_DEPTH_TEST, material->usesDepth);
        SetCapability(GL_CULL_FACE, material->isOneSided);
        SetCapability(GL_BLEND, batch.blend != Blend::Opaque);
        glBlendFunc(GL_ONE, batch.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        for (GLuint i = 0; i < ExtraUVs().size(); ++i)
            batch.hasExtraUVs ? glEnableVertexAttribArray(ExtraUVsAt + i) : glDisableVertexAttribArray(ExtraUVsAt + i);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       Offset(batch.firstIndex * sizeof(std::uint32_t)));
    }
}

void GlPainter::Upload(const DrawList& list) {
    Stream(GL_ARRAY_BUFFER, m_Vertices, list.Vertices());
    Stream(GL_ELEMENT_ARRAY_BUFFER, m_Indices, list.Indices());
    if (!list.VertexExtraUVs().empty()) Stream(GL_ARRAY_BUFFER, m_ExtraUVs, list.VertexExtraUVs());
}

bool GlPainter::UseMaterial(const MaterialDefinition& material, bool isTextured, const View& view,
                            const Rect& sourceRegion) {
    const GlProgram*& program = m_ProgramsOf[material.shader][isTextured];
    if (!program) {
        const ShaderSource variant{material.shader->name,
                                   (isTextured ? "" : "#define UNTEXTURED\n") + material.shader->text};
        program = &m_Programs.try_emplace(variant.text, variant).first->second;
    }
    if (!program->IsValid()) return false;

    const auto valueOf = [&](const std::string& name) {
        if (name == "u_Bend") return Vec4(material.isWorld ? view.curvature : 0, view.eye.z, 0, 0);
        if (name == "u_Light") return Vec4(material.isWorld ? view.light : Vec3(1), 1);
        if (name == "u_SourceRegion") return Vec4(sourceRegion.min, sourceRegion.size);
        if (name == "u_Aspect") return Vec4(Screen::Aspect());
        if (name == "u_Time") return Vec4(static_cast<float>(Time::Now()));
        const auto* own = material.Find(name);
        return own ? own->value : ShaderGlobals::Get(name);
    };
    program->Use();
    for (const GlProgram::Uniform& uniform : program->Uniforms()) {
        if (uniform.type == GL_FLOAT_MAT4)
            glUniformMatrix4fv(uniform.location, 1, false, &view.worldToClip[0].x);
        else
            uniform.Set(valueOf(uniform.name));
    }
    return true;
}

}  // namespace loam
