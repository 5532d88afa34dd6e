// The three cameras that home and play share. Like every scene singleton it outlives its scene, so both scenes carry
// the same rig and the first one loaded stays. The title has none, so ask ExistInstance where it may be showing.
#pragma once

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Singleton.h"

namespace loam {

class CameraManager : public SingletonBehaviour<CameraManager> {
public:
    // Null while there is no manager.
    static Camera* FindMainCamera() { return ExistInstance() ? Instance().MainCamera() : nullptr; }

    Camera* MainCamera() const { return m_MainCamera; }
    Camera* UICamera() const { return m_UICamera; }
    Camera* PuzzleCamera() const { return m_PuzzleCamera; }

    // Puts the main camera back where it first stood within its rig, leaving its rotation.
    void ResetCamera();

    LOAM_FIELDS(Component, m_MainCamera, m_UICamera, m_PuzzleCamera)

protected:
    void Created() override;
    void OnAwake() override;

private:
    Handle<Camera> m_MainCamera, m_UICamera, m_PuzzleCamera;
    Vec3 m_MainCameraPosition{0};
};

// Points its canvases at the camera manager's UI camera.
class CanvasController : public Component {
public:
    LOAM_FIELDS(Component, m_Canvases)

protected:
    void Started() override;

private:
    std::vector<Handle<Canvas>> m_Canvases;
};

namespace AppDef {
// The point of the plane z = 0 that covers `pos` in the main camera's picture of the curved world.
Vec3 PosToCurvaturedPos(const Vec3& pos);
}  // namespace AppDef

}  // namespace loam
