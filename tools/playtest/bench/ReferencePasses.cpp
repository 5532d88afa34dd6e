/*
 * Builds a test picture and paints it twice over a target of the given size, first opaque and then
 * blended, with a program and a vertex array of its own.
 */
#include "ReferencePasses.h"

#include <numeric>

namespace loam::playtest {
namespace {

constexpr int PictureSide = 256;

// The corners come from the vertex id alone, so no buffer is needed: id 2 gives (0, 1).
constexpr const char* Shader = R"(
VARYING vec2 v_UV;
#ifdef VERTEX
void main() {
    v_UV = vec2(gl_VertexID % 2, gl_VertexID / 2);
    gl_Position = vec4(v_UV * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    o_Color = texture(u_Texture, v_UV);
}
#endif
)";

}  // namespace

ReferencePasses::ReferencePasses(Vec2i size) : m_Size(size), m_Program({"Reference", Shader}) {
    std::vector<std::uint8_t> pixels(size_t{4} * PictureSide * PictureSide);
    // The bytes wrap after 255, so the 1024 bytes of each row run through 0 to 255 four times.
    std::iota(pixels.begin(), pixels.end(), 0);
    m_Picture.SetRgba(Vec2i(PictureSide), pixels.data());
}

void ReferencePasses::Paint() {
    GLint gameAttributes = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &gameAttributes);
    glBindVertexArray(m_NoAttributes);
    m_Target.Bind(m_Size, false);
    glViewport(0, 0, m_Size.x, m_Size.y);
    m_Program.Use();
    m_Picture.Bind();
    for (const GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND}) glDisable(capability);

    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFinish();
    glBindVertexArray(gameAttributes);
}

}  // namespace loam::playtest
