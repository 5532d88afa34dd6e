/*
 * Wraps the GL objects that the renderer works with: fences, textures, streaming buffers, render
 * targets and shader programs. A texture notes the layout, size and filter that it was last given,
 * and Kind packs these into a number by which draw states are told apart. PutBand relies on the
 * layout and width that SetPackedSize chose, so the size must be set first. A target paints into a
 * texture of its own and reallocates it when the size changes. All of it needs a current GL
 * context.
 */
#include "engine/render/gl/GlObjects.h"

#include <utility>

#include <GLES2/gl2ext.h>
#include <fmt/core.h>

#include "engine/core/Errors.h"

namespace loam {

void GlFence::Set() {
    // Replaces any fence set earlier, so Wait then waits for the newest alone.
    m_Sync.reset(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    // Sends the fence on its way to the GPU now, rather than whenever the queue next happens to be
    // flushed.
    glFlush();
}

// Blocks without a practical time limit. The fence is dropped afterwards, so a second call returns
// at once until Set is called again.
void GlFence::Wait() {
    if (!m_Sync) return;
    glClientWaitSync(m_Sync.get(), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    m_Sync.reset();
}

namespace {

// Gives the compiler's complaints.
std::string AttachStage(GLuint program, GLenum stage, const std::string& text) {
    // One text serves both stages: VERTEX tells them apart, and VARYING turns into out or in. The
    // version has to be the very first line, so it goes ahead of the precision and the text.
    const char* header = stage == GL_VERTEX_SHADER ? "#version 300 es\n#define VERTEX\n#define VARYING out\n"
                                                   : "#version 300 es\n#define VARYING in\n";
    const char* parts[] = {header, "precision highp float;\n", text.c_str()};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, std::size(parts), parts, nullptr);
    glCompileShader(shader);
    char log[1024] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glAttachShader(program, shader);
    // Only marks the shader for deletion; it lives on until it is detached from the program.
    glDeleteShader(shader);
    return log;
}

}  // namespace

GlTexture::GlTexture() {
    Bind();
    // GL's default for shrinking reads mipmap levels. With the single level uploaded here, the
    // texture would then count as incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlTexture::SetRgba(Vec2i size, const void* pixels) {
    Bind();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    SetLayout(GL_RGBA8, size);
    // Forgets the coverage size, so that a later SetCoverage allocates its own storage again even
    // at the same size.
    m_CoverageSize = Vec2i(0);
    m_PackedWidth = size.x;
    m_IsRedGreen = false;
}

// Leaves the buffer bound. Growing adds half as much again, so 1000 bytes reserve 1500, and
// discards the old contents; a request that fits keeps them.
void GlStreamBuffer::Reserve(size_t bytes) {
    glBindBuffer(m_Kind, m_Name);
    if (bytes <= m_Capacity) return;
    m_Capacity = bytes + bytes / 2;
    glBufferData(m_Kind, static_cast<GLsizeiptr>(m_Capacity), nullptr, GL_STREAM_DRAW);
}

// The range must lie within what Reserve has allocated, as nothing grows here.
void GlStreamBuffer::PutAt(size_t offset, const void* data, size_t bytes) {
    glBindBuffer(m_Kind, m_Name);
    if (bytes > 0) glBufferSubData(m_Kind, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
}

// Frees the storage but keeps the name, so Reserve can fill the buffer again later.
void GlStreamBuffer::LetGo() {
    m_Capacity = 0;
    glBindBuffer(m_Kind, m_Name);
    glBufferData(m_Kind, 0, nullptr, GL_STREAM_DRAW);
}

void GlTexture::SetFiltered(bool isFiltered) const {
    Bind();
    m_IsFiltered = isFiltered;
    const GLint filter = isFiltered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

bool GlTexture::TakesBlueFirst() {
    // Asked once and kept for the rest of the process, so the first call already needs a current
    // context; without one the answer would stay false.
    static const bool takes = [] {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return extensions && std::string_view(extensions).find("GL_EXT_texture_format_BGRA8888") != std::string::npos;
    }();
    return takes;
}

void GlTexture::SetPackedSize(Vec2i size, bool isRedGreen) {
    // Without the extension the storage is RGBA, and PutBand asks the same question, so its byte
    // order agrees with what was allocated here.
    if (!isRedGreen && !TakesBlueFirst()) return SetRgba(size, nullptr);
    Bind();
    if (!isRedGreen) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, size.x, size.y, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
        SetLayout(GL_BGRA_EXT, size);
        m_CoverageSize = Vec2i(0);
        m_PackedWidth = size.x;
        m_IsRedGreen = false;
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, size.x, size.y, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    SetLayout(GL_RG8, size);
    m_CoverageSize = Vec2i(0);
    m_PackedWidth = size.x;
    m_IsRedGreen = true;
}

// Takes four bytes for each pixel, whatever the layout. For red and green it keeps the first two
// of every four: i = 2 reads bytes 4 and 5, the second pixel.
void GlTexture::PutBand(int firstRow, int rows, const std::uint8_t* pixels) {
    Bind();
    if (!m_IsRedGreen) {
        const GLenum order = TakesBlueFirst() ? GL_BGRA_EXT : GL_RGBA;
        return glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, m_PackedWidth, rows, order, GL_UNSIGNED_BYTE, pixels);
    }
    std::vector<std::uint8_t> redGreen(size_t{2} * m_PackedWidth * rows);
    for (size_t i = 0; i < redGreen.size(); i += 2) {
        redGreen[i] = pixels[i * 2];
        redGreen[i + 1] = pixels[i * 2 + 1];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, m_PackedWidth, rows, GL_RG, GL_UNSIGNED_BYTE, redGreen.data());
}

// Accepts fewer rows than the height but no broken row: at 4 by 4, 8 bytes make two rows, while 9
// bytes or five rows throw before GL is touched.
void GlTexture::SetCoverage(const Texture& texture) {
    const auto [width, height] = std::pair(texture.size.x, texture.size.y);
    const std::ptrdiff_t rows = width > 0 ? std::ssize(texture.pixels) / width : 0;
    if (rows > height || rows * width != std::ssize(texture.pixels))
        throw std::invalid_argument("a texture's pixels do not match its size");

    Bind();
    // Storage is made anew only when the size changes; otherwise the rows are written over the old
    // ones.
    if (std::exchange(m_CoverageSize, texture.size) != texture.size) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        // The single channel is read back as all four, so a shader sees the coverage in its alpha
        // as well.
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        SetLayout(GL_R8, texture.size);
    }
    // GL counts rows from the bottom, so the first row goes to height - 1. Rows left off the end
    // are not written.
    for (int row = 0; row < rows; ++row)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height - 1 - row, width, 1, GL_RED, GL_UNSIGNED_BYTE,
                        &texture.pixels[static_cast<size_t>(row) * width]);
}

void GlTexture::SetLayout(GLenum layout, Vec2i size) {
    m_Layout = layout;
    m_Size = size;
}

// Bits 0 to 2 hold the layout, 3 and 4 whether width and height are powers of two, and 5 the
// filter. A filtered coverage of 4 by 4 gives 4 + 8 + 16 + 32 = 60. A texture without a layout
// gives zero.
int GlTexture::Kind() const {
    const auto isPowerOfTwo = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
    int layout = 0;
    switch (m_Layout) {
        case GL_RGBA8: layout = 1; break;
        case GL_BGRA_EXT: layout = 2; break;
        case GL_RG8: layout = 3; break;
        case GL_R8: layout = 4; break;
        default: return 0;
    }
    return layout | isPowerOfTwo(m_Size.x) << 3 | isPowerOfTwo(m_Size.y) << 4 | m_IsFiltered << 5;
}

// Leaves the framebuffer bound and the viewport untouched. A new size discards the picture.
void GlTarget::Bind(Vec2i size, bool needsDepth) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    if (size != m_Size) {
        m_Size = size;
        // A software renderer paints fastest in the order of a window's bytes. Where a driver cannot paint into that,
        // the usual order serves.
        m_Texture.Bind();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, size.x, size.y, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
        m_Texture.SetLayout(GL_BGRA_EXT, size);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture.Name(), 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Clears the errors of the failed attempt, so that a later check does not find them.
            // SetRgba then reuses the same texture, which is still attached.
            while (glGetError() != GL_NO_ERROR) {
            }
            m_Texture.SetRgba(size, nullptr);
        }
    }
    // A target without depth lets the driver drop what a solid triangle covers, so it is attached only when needed.
    if (needsDepth && size != m_DepthSize) {
        m_DepthSize = size;
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size.x, size.y);
    }
    if (std::exchange(m_HasDepth, needsDepth) != needsDepth)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  needsDepth ? GLuint{m_Depth} : 0);
}

// On failure the error is reported and the object remains, with IsValid false and no uniforms
// listed, so callers must ask before drawing with it.
GlProgram::GlProgram(const ShaderSource& source) {
    const std::string complaints =
        AttachStage(m_Name, GL_VERTEX_SHADER, source.text) + AttachStage(m_Name, GL_FRAGMENT_SHADER, source.text);
    glLinkProgram(m_Name);
    // A stage that stays attached keeps its compiled form, which the linked program no longer needs.
    GLuint stages[2] = {};
    GLsizei attached = 0;
    glGetAttachedShaders(m_Name, 2, &attached, stages);
    // The shaders are already marked for deletion, so detaching them is what frees them.
    for (GLsizei i = 0; i < attached; ++i) glDetachShader(m_Name, stages[i]);
    GLint isLinked = 0, count = 0;
    glGetProgramiv(m_Name, GL_LINK_STATUS, &isLinked);
    m_IsValid = isLinked;
    if (!m_IsValid) {
        char log[1024] = "";
        glGetProgramInfoLog(m_Name, sizeof log, nullptr, log);
        ReportError(fmt::format("Shaders/{}: {}{}", source.name, complaints, log));
        return;
    }

    Use();
    const GLint mask = glGetUniformLocation(m_Name, "u_Mask");
    // Needs the program in use, hence the call above. Without a mask the location is -1, which GL
    // ignores. u_Texture keeps unit 0, the default.
    glUniform1i(mask, 1);
    m_ReadsMask = mask >= 0;
    m_ReadsTexture = glGetUniformLocation(m_Name, "u_Texture") >= 0;
    // The linker drops attributes that have no effect, so this tells what is really read, not what
    // is declared.
    for (const char* uvs : {"a_UV1", "a_UV2", "a_UV3"}) m_ReadsExtraUVs |= glGetAttribLocation(m_Name, uvs) >= 0;
    glGetProgramiv(m_Name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = "";
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(m_Name, i, sizeof name, nullptr, &length, &type, name);
        // Samplers are left out because their units are settled above; the list holds what a
        // caller has to fill in.
        if (type != GL_SAMPLER_2D) m_Uniforms.push_back({name, glGetUniformLocation(m_Name, name), type});
    }
}

// The program must be in use. Smaller types take the leading components, so a float gets x alone.
// A matrix does not belong here and is set by its own call.
void GlProgram::Uniform::Set(const Vec4& value) const {
    switch (type) {
        case GL_FLOAT: return glUniform1fv(location, 1, &value.x);
        case GL_FLOAT_VEC2: return glUniform2fv(location, 1, &value.x);
        case GL_FLOAT_VEC3: return glUniform3fv(location, 1, &value.x);
        default: return glUniform4fv(location, 1, &value.x);
    }
}

}  // namespace loam
