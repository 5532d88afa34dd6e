/*
 * Eases a camera toward this object and can shake it. Each fixed step AdjustCamera works out the
 * next point and hands it to AdjustCameraPosition, which holds it to the area and places the
 * camera and the synced objects. No followed point is stored: it is read back from the camera's
 * position, so whatever else moves the camera also shifts where the next step starts.
 */
#include "battle/stage/AttractCamera.h"

#include "engine/core/PerRun.h"
#include "framework/core/CameraManager.h"

namespace loam {
namespace {

// Kept through PerRun; each Created overwrites the handle, so the newest component wins.
struct Newest {
    Handle<AttractCamera> instance;
};

}  // namespace

LOAM_REGISTER(AttractCamera);

AttractCamera* AttractCamera::Instance() {
    return PerRun<Newest>().instance;
}

void AttractCamera::Created() {
    PerRun<Newest>().instance = this;
}

// Looks the camera up again whenever the handle is empty. The result can still be null, so callers
// test this call first and may then use m_TargetCamera directly.
Camera* AttractCamera::TargetCamera() {
    if (!m_TargetCamera) m_TargetCamera = CameraManager::FindMainCamera();
    return m_TargetCamera;
}

float AttractCamera::OrthographicSize() {
    return TargetCamera() ? m_TargetCamera->OrthographicSize() : 0;
}

void AttractCamera::SetOrthographicSize(float size) {
    if (TargetCamera()) m_TargetCamera->SetOrthographicSize(size);
}

void AttractCamera::AddSyncObject(Object& object) {
    // An object is listed once, however often it is added.
    if (std::ranges::count(m_SyncObjects, &object, &Handle<Object>::Get) == 0) m_SyncObjects.emplace_back(&object);
}

void AttractCamera::RemoveSyncObject(const Object& object) {
    std::erase_if(m_SyncObjects, [&](const Object* synced) { return synced == &object; });
}

void AttractCamera::AdjustCamera() {
    if (!TargetCamera()) return;
    // The offset comes off here because AdjustCameraPosition adds it again; otherwise it would
    // pile up with every step. With smoothing 0.1 and the object at x = 10, a followed x of 0
    // becomes 1, then 1.9.
    const Vec3 followed = m_TargetCamera->GetObject().Position() - m_Offset;
    AdjustCameraPosition(Lerp(followed, GetObject().Position(), Clamp01(m_Smoothing)));
}

void AttractCamera::AdjustCameraPosition(Vec3 movePosition) {
    if (m_IsAdjustScrool) {
        // Pulls one coordinate toward the area. With bounds 0 and 10, a value of 14 becomes 12 at
        // a share of 0.5 and 10 at a share of 1. The size test also keeps std::clamp from getting
        // its bounds in the wrong order.
        const auto hold = [&](float& value, int side) {
            if (m_MoveArea.size[side] <= 0) return;
            const float inside = std::clamp(value, m_MoveArea.min[side], m_MoveArea.Max()[side]);
            value = Lerp(value, inside, Clamp01(m_AdjustSmoothing));
        };
        hold(movePosition.x, 0);
        hold(m_UseXYPlane ? movePosition.y : movePosition.z, 1);
    }
    // Synced objects move even when there is no camera; those whose handle has emptied are passed
    // over.
    if (TargetCamera()) m_TargetCamera->GetObject().SetPosition(movePosition + m_Offset);
    for (Object* synced : m_SyncObjects)
        if (synced) synced->SetPosition(movePosition + m_Offset);
}

void AttractCamera::Shake(float range, float duration, int count) {
    if (!TargetCamera()) return;
    Object& camera = m_TargetCamera->GetObject();
    const Vec3 start = camera.Position();
    // The time for one side of a swing: 0.5 seconds and 4 swings give 0.0625. A count of 0 or less
    // takes the default pace and swings once.
    const float half = (count > 0 ? duration / static_cast<float>(count) : TimeShake / CountShake) / 2;
    const auto swing = [&](float by) {
        const auto setX = [&camera](float x) { camera.SetPosition({x, camera.Position().y, camera.Position().z}); };
        return TweenValue(camera, start.x, start.x + by, half, setX).SetFlash(2);
    };

    m_SeqShake.Kill();
    m_SeqShake = Sequence(*this)
                     .Append(swing(range / 2))
                     .Append(swing(-range / 2))
                     .SetLoops(std::max(count, 1))
                     .OnComplete([shaken = Handle<Object>(&camera), start] {
                         // The handle is tested because the camera may be gone by the time the
                         // shake completes.
                         if (shaken) shaken->SetPosition(start);
                     });
}

}  // namespace loam
