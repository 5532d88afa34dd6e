// The root of an interface. It sizes its object to the screen's shape, at least as large as the reference size on both
// axes and centred on the world's origin, so inside it one world unit is one interface pixel. Canvases are painted
// after all cameras, in rising order, and need no camera themselves.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace loam {

class Canvas : public Component {
public:
    Canvas() { SetDrawRole(DrawRole::Canvas); }

    // Keeps an orthographic camera fitted to the canvas, so that its point conversions agree with those below.
    void SetCamera(Camera* camera);

    Vec3 ScreenToWorld(Vec2 screenPoint) const;
    Vec2 WorldToScreen(const Vec3& world) const;
    // The screen point in the local space of an object on a canvas.
    static Vec2 ScreenToLocal(const Object& object, Vec2 screenPoint);

    // For the renderer: the active canvases in painting order, and their triangles.
    static std::vector<Canvas*> Active();
    void Draw(DrawList& list) const;
    // For the layout: follows a change of the screen's shape.
    void FitToScreen();
    // A graphic of the canvas that hides the whole screen, as a cover between two screens does, or null. While it is
    // shown, all that is painted before the canvas is still made ready to paint, but not painted.
    void SetCover(Component* cover) { m_Cover = cover; }
    bool CoversScreen() const { return m_Cover && m_Cover->IsActiveAndEnabled(); }

    LOAM_FIELDS(Component, m_Order, m_ReferenceSize)

protected:
    void Enabled() override;
    void Disabled() override;

private:
    Vec2 Size() const;

    int m_Order = 0;
    Vec2 m_ReferenceSize{720, 1280};
    Handle<Camera> m_Camera;
    Handle<Component> m_Cover;
};

// Fades its object and all below it.
class AlphaGroup final : public Component {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool TakesHits() const { return m_TakesHits; }
    void SetTakesHits(bool takesHits) { m_TakesHits = takesHits; }

    LOAM_FIELDS(Component, m_Alpha, m_TakesHits)

private:
    float m_Alpha = 1;
    bool m_TakesHits = true;
};

// Cuts drawing and hits below it to its object's rectangle.
class ClipArea final : public Component {};

// A renderer that fills its object's rectangle and can be hit there.
class Graphic : public Renderer {
public:
    bool TakesHits() const { return m_TakesHits; }
    void SetTakesHits(bool takesHits) { m_TakesHits = takesHits; }

    LOAM_FIELDS(Renderer, m_TakesHits)

private:
    bool m_TakesHits = false;
};

}  // namespace loam
