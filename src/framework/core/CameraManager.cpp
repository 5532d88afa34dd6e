#include "framework/core/CameraManager.h"

#include "framework/core/AppDef.h"
#include "framework/ui/UIEffector.h"

namespace loam {

LOAM_REGISTER(CameraManager);
LOAM_REGISTER(CanvasController);

void CameraManager::Created() {
    // What is kept across scenes is a topmost object, and the world around the rig must not stay with it.
    Object* scene = &GetObject();
    while (scene->Parent()) scene = scene->Parent();
    if (GetObject().Parent() != scene) GetObject().SetParent(*scene);
    SingletonBehaviour::Created();
}

// The place is kept within the camera's rig, which the screen's shape may move after this, so that putting the camera
// back does not undo the rig. With the rig at rest the two are the same place.
void CameraManager::OnAwake() {
    if (m_MainCamera) m_MainCameraPosition = m_MainCamera->GetObject().LocalPosition();
}

void CameraManager::ResetCamera() {
    if (m_MainCamera) m_MainCamera->GetObject().SetLocalPosition(m_MainCameraPosition);
}

void CanvasController::Started() {
    if (!CameraManager::ExistInstance()) return;
    for (const auto& canvas : m_Canvases) canvas->SetCamera(CameraManager::Instance().UICamera());
}

Vec3 AppDef::PosToCurvaturedPos(const Vec3& pos) {
    const Camera* camera = CameraManager::FindMainCamera();
    if (!camera) return pos;
    const Vec3 onScreen = camera->WorldToScreen(pos + UIEffector::CurvedWorldShift(*camera, pos, WorldCurvature));
    return camera->ScreenToWorld({onScreen.x, onScreen.y, -camera->GetObject().Position().z});
}

}  // namespace loam
