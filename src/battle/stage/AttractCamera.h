// Makes a camera follow this object, easing at every fixed step, within an area if one is set. The newest one is the
// instance, and it goes with its scene.
#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace loam {

class AttractCamera : public Component {
public:
    static constexpr float TimeShake = 0.5f;
    static constexpr int CountShake = 4;

    // Null when there is none.
    static AttractCamera* Instance();

    // The camera manager's main camera unless the scene names another.
    Camera* TargetCamera();
    float OrthographicSize();
    void SetOrthographicSize(float size);

    // The share of the remaining way that one step closes.
    float Smoothing() const { return m_Smoothing; }
    void SetSmoothing(float smoothing) { m_Smoothing = Clamp01(smoothing); }
    const Vec3& Offset() const { return m_Offset; }
    void SetOffset(const Vec3& offset) { m_Offset = offset; }

    // Over X and Y, or X and Z. A side of 0 or less leaves that direction free.
    void SetMoveArea(const Rect& area) { m_MoveArea = area; }
    void ClearMoveArea() { m_MoveArea = {}; }
    void SetUseXYPlane(bool useXYPlane) { m_UseXYPlane = useXYPlane; }
    // How far a point outside the area is pulled toward it.
    void SetAdjustSmoothing(float share) { m_AdjustSmoothing = share; }

    // These are put wherever the camera is put.
    void AddSyncObject(Object& object);
    void RemoveSyncObject(const Object& object);

    void AdjustCamera();
    void AdjustCameraPosition(Vec3 movePosition);
    void ForceAdjust() { AdjustCameraPosition(GetObject().Position()); }
    // Swings half the range to each side `count` times, and ends where it began. It replaces a running shake.
    void Shake(float range, float duration = TimeShake, int count = CountShake);

    LOAM_FIELDS(Component, m_TargetCamera, m_IsAdjustScrool, m_AdjustSmoothing, m_UseXYPlane, m_Smoothing, m_Offset,
                m_MoveArea, m_SyncObjects)

private:
    void Created() override;
    void FixedTick() override { AdjustCamera(); }

    Handle<Camera> m_TargetCamera;
    bool m_IsAdjustScrool = true, m_UseXYPlane = true;
    float m_AdjustSmoothing = 1, m_Smoothing = 0.1f;
    Vec3 m_Offset{0};
    Rect m_MoveArea;
    std::vector<Handle<Object>> m_SyncObjects;
    Tween m_SeqShake;
};

}  // namespace loam
