// Owners of OpenGL objects. The context that made one must be current when it is used or destroyed.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/MaterialDefinition.h"
#include "engine/render/Sprite.h"

namespace loam {

// A name made and deleted by a pair of functions such as glGenBuffers and glDeleteBuffers.
template <auto generate, auto destroy>
class GlName {
public:
    GlName() { generate(1, &m_Name); }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { destroy(1, &m_Name); }
    operator GLuint() const { return m_Name; }

private:
    GLuint m_Name = 0;
};

using GlBuffer = GlName<glGenBuffers, glDeleteBuffers>;

// A point in the commands that the driver was given, which the game can wait for. Setting it hands the driver all
// commands given so far.
class GlFence {
public:
    void Set();
    // Until the driver has done all that it was given before the fence was set. Nothing when it is not set.
    void Wait();

private:
    struct Delete {
        void operator()(GLsync sync) const { glDeleteSync(sync); }
    };

    std::unique_ptr<__GLsync, Delete> m_Sync;
};

// A buffer filled anew for each frame, part by part. It keeps its storage from one frame to the next, so that the
// driver allocates nothing, until it is let go.
class GlStreamBuffer {
public:
    explicit GlStreamBuffer(GLenum kind) : m_Kind(kind) {}
    operator GLuint() const { return m_Name; }

    // Binds it with room for that many bytes, whose content is then undefined.
    void Reserve(size_t bytes);
    // Binds it and puts the data in at that many bytes from its start, within the room reserved.
    template <class T>
    void PutAt(size_t offset, std::span<const T> data) {
        PutAt(offset, data.data(), data.size_bytes());
    }
    void PutAt(size_t offset, const void* data, size_t bytes);
    void LetGo();

private:
    GlBuffer m_Name;
    GLenum m_Kind;
    size_t m_Capacity = 0;
};

// Premultiplied pixels on the card. Every operation leaves it bound to the active texture unit.
class GlTexture {
public:
    GlTexture();

    void Bind() const { glBindTexture(GL_TEXTURE_2D, m_Name); }
    GLuint Name() const { return m_Name; }
    // Null pixels leave the content undefined.
    void SetRgba(Vec2i size, const void* pixels);
    // Whether a point between texels mixes them, as it does at first, or takes the nearest.
    void SetFiltered(bool isFiltered) const;
    // Whether the driver takes pictures blue first, which Mesa's software driver can paint much faster.
    static bool TakesBlueFirst();
    // Room for a PackedPicture of that size, whose bands are then put in: blue first where the driver takes that. One
    // of red and green keeps only those, in half the memory, for masks that use nothing else.
    void SetPackedSize(Vec2i size, bool isRedGreen);
    // Rows of the picture as PackedPicture reads them, in the order that SetPackedSize chose.
    void PutBand(int firstRow, int rows, const std::uint8_t* pixels);
    // White, with the texture's single bytes as its alpha.
    void SetCoverage(const Texture& texture);
    // The driver compiles a program anew for each kind of texture that it reads: the layout of its pixels, whether
    // each side is a power of two, and its filter. Zero before it has any pixels.
    int Kind() const;
    // For a target that puts pixels in itself.
    void SetLayout(GLenum layout, Vec2i size);

private:
    GlName<glGenTextures, glDeleteTextures> m_Name;
    GLenum m_Layout = GL_NONE;
    Vec2i m_Size{0};
    mutable bool m_IsFiltered = true;
    // Zero unless it holds a coverage.
    Vec2i m_CoverageSize{0};
    int m_PackedWidth = 0;
    bool m_IsRedGreen = false;
};

// A picture to paint into.
class GlTarget {
public:
    // Binds it for painting. A change of size loses the content; a depth buffer is made once it is needed, and is
    // there only while it is.
    void Bind(Vec2i size, bool needsDepth);
    const GlTexture& GetTexture() const { return m_Texture; }
    // What the driver's compiled programs depend on in a target: its layout, and whether it has depth. Never zero,
    // which stands for the window.
    int Kind() const { return (m_Texture.Kind() & 7) << 1 | m_HasDepth; }

private:
    GlName<glGenFramebuffers, glDeleteFramebuffers> m_Framebuffer;
    GlName<glGenRenderbuffers, glDeleteRenderbuffers> m_Depth;
    GlTexture m_Texture;
    Vec2i m_Size{0}, m_DepthSize{0};
    bool m_HasDepth = false;
};

class GlProgram {
public:
    struct Uniform {
        void Set(const Vec4& value) const;

        std::string name;
        GLint location = -1;
        GLenum type = GL_FLOAT;
    };

    // A shader that does not compile is reported as an error and gives an invalid program.
    explicit GlProgram(const ShaderSource& source);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram() { glDeleteProgram(m_Name); }

    bool IsValid() const { return m_IsValid; }
    // Whether it samples the texture, and the mask on the second unit.
    bool ReadsTexture() const { return m_ReadsTexture; }
    bool ReadsMask() const { return m_ReadsMask; }
    // Whether it reads the extra UVs of meshes.
    bool ReadsExtraUVs() const { return m_ReadsExtraUVs; }
    void Use() const { glUseProgram(m_Name); }
    const std::vector<Uniform>& Uniforms() const { return m_Uniforms; }

private:
    GLuint m_Name = glCreateProgram();
    bool m_IsValid = false, m_ReadsTexture = false, m_ReadsMask = false, m_ReadsExtraUVs = false;
    std::vector<Uniform> m_Uniforms;
};

}  // namespace loam
