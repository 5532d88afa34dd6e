// A view of the world along its object's +Z. Cameras paint in rising order, and all canvases after them.
// Viewport points run from 0 to 1 across the screen. The z of a screen or viewport point is the distance in front of
// the camera, in world units.
#pragma once

#include <string>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/View.h"
#include "engine/scene/Object.h"

namespace loam {

class Camera : public Component {
public:
    // Where world points fall in the camera's view as it stands, for many points at once: the camera's place, turn and
    // lens are read once, and each point comes out just as WorldToViewport or WorldToScreen gives it, which go
    // through one of these too. Good until the camera, its object or the screen changes.
    class Mapping {
    public:
        Vec3 ToViewport(const Vec3& world) const;
        Vec3 ToScreen(const Vec3& world) const { return ToViewport(world) * m_Screen; }

    private:
        friend class Camera;
        Mapping() = default;
        Quat m_Inverse{};
        Vec3 m_Eye{0}, m_Screen{1};
        Vec2 m_Aspect{1};
        bool m_IsOrthographic = false;
        float m_OrthographicSize = 0, m_TanHalfField = 0;
    };

    // The active camera whose object is tagged "MainCamera".
    static Camera* Main();

    float Aspect() const;
    void SetOrthographic(bool isOrthographic) { m_IsOrthographic = isOrthographic; }
    // Vertical, in degrees.
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    // Half the height of an orthographic view.
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }

    Mapping MappingNow() const;
    Vec3 WorldToViewport(const Vec3& world) const;
    Vec3 ViewportToWorld(const Vec3& viewport) const;
    Vec3 WorldToScreen(const Vec3& world) const;
    Vec3 ScreenToWorld(const Vec3& screen) const;
    Vec3 ScreenToViewport(const Vec3& screen) const;

    const LayerMask& Layers() const { return m_Layers; }
    int Order() const { return m_Order; }
    const Color& Background() const { return m_Background; }
    void SetBackground(const Color& color) { m_Background = color; }
    const Rect& Region() const { return m_Region; }
    void SetRegion(const Rect& region) { m_Region = region; }
    // The shader globals that world materials seen in perspective are bent and lit by: the x of the first is the
    // curvature, and the second is a colour whose alpha is its share of the light. An empty name gives neither.
    void SetWorldGlobals(std::string bend, std::string light) {
        m_BendGlobal = std::move(bend);
        m_LightGlobal = std::move(light);
    }

    // For the renderer: the active cameras in painting order, and the view that shows just a part of the viewport.
    static std::vector<Camera*> Active();
    View ViewOf(const Rect& region) const;

    LOAM_FIELDS(Component, m_IsOrthographic, m_FieldOfView, m_OrthographicSize, m_Near, m_Far, m_Layers, m_Order,
                m_Background, m_Region, m_BendGlobal, m_LightGlobal)

private:
    void Enabled() override;
    void Disabled() override;
    // Half the width and height of what is seen at that distance.
    Vec2 HalfExtent(float distance) const;

    bool m_IsOrthographic = false;
    float m_FieldOfView = 60, m_OrthographicSize = 5, m_Near = 0.3f, m_Far = 200;
    LayerMask m_Layers;
    int m_Order = 0;
    // Painted first, unless it is transparent.
    Color m_Background{0, 0, 0, 0};
    // The part of the viewport that it paints. The view is cropped to it, not squeezed into it.
    Rect m_Region{{0, 0}, {1, 1}};
    std::string m_BendGlobal, m_LightGlobal;
};

// On a camera's object: the camera's picture reaches the screen through this effect's material. Several chain in
// component order.
class ImageEffect {
public:
    // Called for every picture; null passes the picture on as it is.
    virtual const Material* PrepareEffect() = 0;
    // The part of the unprocessed picture, in viewport units, that the effect reads to fill a part of its output.
    // Only that part is drawn, and it may reach beyond 0 to 1.
    virtual Rect SourceRegion(const Rect& output) const { return output; }
    // The pixels that it is drawn with, across and up, for each pixel of the output.
    virtual Vec2 SourceResolution(const Rect& /*output*/) const { return Vec2(1); }

protected:
    ~ImageEffect() = default;
};

}  // namespace loam
