// The backdrop behind the ground: layers that repeat sideways without end, follow the main camera by their own share,
// may drift, and fade as one.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace loam {

class Camera;

// One authored repeat of a layer.
class StageBackParts : public Component {
public:
    // The repeat distance, in world units.
    float Width() const { return m_LayerWidth; }
    // 1 stays with the world, 0 with the camera.
    float ScrollX() const { return m_ValueScrollX; }
    float ScrollY() const { return m_ValueScrollY; }
    float AutoScrollXPerSec() const { return m_AutoScrollXPerSec; }
    // Whether the layer stays KeepZ in front of the camera.
    bool IsKeepZ() const { return m_IsKeepZ; }
    float KeepZ() const { return m_KeepZ; }

    LOAM_FIELDS(Component, m_LayerWidth, m_ValueScrollX, m_ValueScrollY, m_AutoScrollXPerSec, m_IsKeepZ, m_KeepZ)

private:
    float m_LayerWidth = 0, m_ValueScrollX = 1, m_ValueScrollY = 1, m_AutoScrollXPerSec = 0;
    bool m_IsKeepZ = false;
    float m_KeepZ = 0;
};

// Copies of one part side by side, which wrap from one end to the other.
class StageBackLayer : public Component {
public:
    static constexpr int CountParts = 4;
    // A copy wraps when it is more than this many widths from the camera.
    static constexpr int CountScrollFlip = 2;

    // Makes the layer beside the part, and deactivates the part.
    static StageBackLayer& CreateLayer(StageBackParts& bgPartsBase);

    // Seconds of drift so far.
    float TimeScrollX() const { return m_TimeScrollX; }
    void SetTimeScrollX(float seconds) { m_TimeScrollX = seconds; }

    // The drift is laid in steps of driftStep world units, none when it is 0.
    void UpdateScroll(const Vec3& posCamera, float deltaTime, float driftStep = 0);
    // A quarter to a half of a pixel of the screen at the layer's depth, as the horizon's bend shows it, in world
    // units across, or 0 where the camera cannot tell.
    // Drifting by so little a step at a time looks as smooth as drifting in every frame, and a frame in which a slow
    // drift moves less than that step looks as the frame before, so a still scene need not paint its clouds again.
    float DriftStep(const Camera& camera) const;
    // Multiplies the authored opacities, so fades never add up.
    void Fade(float alpha);

private:
    struct Faded {
        Handle<Renderer> renderer;
        Color color;
    };

    void CreatePartsList(StageBackParts& bgPartsBase);
    void PrepareFade();

    Handle<StageBackParts> m_BaseParts;
    std::vector<Handle<Object>> m_PartsList;
    std::vector<Faded> m_Renderers;
    float m_TimeScrollX = 0;
};

class StageBackground : public Component {
public:
    float Alpha() const { return m_Alpha; }
    // Shows at the next tick.
    void SetAlpha(float alpha) { m_Alpha = Clamp01(alpha); }
    void FadeImmediate(float alpha);
    bool IsVisible() const { return GetObject().IsActive(); }
    void SetVisible(bool isVisible) { GetObject().SetActive(isVisible); }

    // Nothing moves without a camera manager.
    void UpdateScroll(float deltaTime);
    void Fade(float alpha);

    LOAM_FIELDS(Component, m_BackParts)

private:
    void Started() override { InitLayers(); }
    // Late, so that the layers never trail a camera move by a frame.
    void LateTick() override;
    void InitLayers();

    std::vector<Handle<StageBackParts>> m_BackParts;
    std::vector<Handle<StageBackLayer>> m_BackLayers;
    float m_Alpha = 1, m_PrevAlpha = 1;
};

}  // namespace loam
