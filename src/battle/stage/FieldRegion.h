// While it is enabled, the main camera paints only above a line, which spares the pixels that the board covers. The
// camera outlives the scene, and gets the whole screen back when this goes.
#pragma once

#include "engine/render/Camera.h"

namespace loam {

class FieldRegion : public Component {
public:
    LOAM_FIELDS(Component, m_Anchor, m_Bottom)

private:
    void LateTick() override;
    void Disabled() override;

    // The line lies `bottom` interface pixels above the share `anchor` of the screen's height, and higher by as much as
    // the board rises on a tall screen.
    float m_Anchor = 0.5f, m_Bottom = 0;
    Handle<Camera> m_Camera;
};

}  // namespace loam
