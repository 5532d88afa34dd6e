// The yardstick for a frame: two plain textured passes over the whole screen, the second blended over the first. They
// share nothing with the game's shaders, so they tell what the machine can do.
#pragma once

#include "engine/render/gl/GlObjects.h"

namespace loam::playtest {

class ReferencePasses {
public:
    // A Display must exist for as long as this does.
    explicit ReferencePasses(Vec2i size);

    // Returns when the last pixel is done. The game's painting may go on afterwards.
    void Paint();

private:
    Vec2i m_Size;
    GlName<glGenVertexArrays, glDeleteVertexArrays> m_NoAttributes;
    GlProgram m_Program;
    GlTexture m_Picture;
    GlTarget m_Target;
};

}  // namespace loam::playtest
