// The home stage and the camera's moves.
#include "battle/control/GameMaster.h"
#include "battle/stage/StageRoots.h"
#include "battle/stage/TallScreenRig.h"
#include "framework/core/AppManager.h"
#include "framework/core/CameraManager.h"
#include "gamestate/models/UserModel.h"

namespace loam {

// Fits both cameras to their own aspect ratios. A missing camera is skipped on its own, so the
// other one is still fitted.
void GameMaster::ResetCamera() {
    if (!CameraManager::ExistInstance()) return;
    const CameraManager& cameras = CameraManager::Instance();
    if (Camera* main = cameras.MainCamera()) {
        main->SetFieldOfView(AppManager::GetFieldOfView(main->Aspect()));
        const GameMaster* master = Current();
        // The rig is optional and is looked for among the camera's parents. Its second argument is
        // true when a current GameMaster has a play stage, and false when there is no master.
        if (TallScreenRig* rig = main->GetObject().GetInParents<TallScreenRig>())
            rig->Fit(main->Aspect(), master && master->GetPlayStage());
    }
    if (Camera* puzzle = cameras.PuzzleCamera()) {
        puzzle->SetOrthographicSize(AppManager::GetOrthographicSize(puzzle->Aspect()));
        Object& object = puzzle->GetObject();
        const Vec3 at = object.LocalPosition();
        // The lift replaces the local height, while x and z keep what they had.
        object.SetLocalPosition({at.x, AppManager::GetPuzzleCameraLift(puzzle->Aspect()), at.z});
    }
}

void GameMaster::ZoomCamera(const Vec3& toPos, const Vec3& toAngle, Action onComplete, bool isCloseUp) {
    // The earlier move goes first, or two sequences would write the same camera at once.
    m_CameraMove.Kill();
    m_CameraMove = Sequence(*this).Unscaled().OnComplete(std::move(onComplete));
    if (const Camera* main = CameraManager::FindMainCamera()) {
        Object& camera = main->GetObject();
        m_CameraMove.Append(TweenLocalRotation(camera, FromEuler(toAngle), TimeCameraAnim).SetEase(Ease::OutBack))
            .Join(TweenLocalPosition(camera, toPos, TimeCameraAnim).SetEase(Ease::OutBack));
        if (TallScreenRig* rig = camera.GetInParents<TallScreenRig>()) {
            const float goal = isCloseUp ? 1.f : 0.f;
            // The close-up share moves from its present value, so a move that was cut short goes
            // on from where it stood. The handle lets the rig vanish before the tween ends.
            m_CameraMove.Join(
                TweenValue(*rig, rig->CloseUpShare(), goal, TimeCameraAnim, [rig = Handle(rig)](float share) {
                    if (rig) rig->SetCloseUpShare(share);
                }).SetEase(Ease::InOutSine));
        }
    }
}

// The user must be loaded by now, because its hero_id is read at once.
void GameMaster::StartHome() {
    ResetCamera();
    ResetHomeHero(UserModel::Instance().GetUser()->hero_id);
}

void GameMaster::ResetHomeHero(int heroId) {
    if (m_HomeStage) SpawnHero(heroId, *m_HomeStage);
}

// The guard appears at the spawn position and gets the base position as its goal. The result is
// null without a home stage, a prefab or a GuardAction on it.
GuardAction* GameMaster::SpawnGuradForLootBox(int prefabId) {
    if (!m_HomeStage) return nullptr;
    return SpawnGurad(prefabId, *m_HomeStage, m_HomeStage->LootBoxSpawnPosition(), m_HomeStage->LootBoxBasePosition());
}

void GameMaster::OpenLootBoxDoor() {
    if (m_HomeStage) m_HomeStage->OpenLootBoxDoor();
}

void GameMaster::CloseLootBoxDoor() {
    if (m_HomeStage) m_HomeStage->CloseLootBoxDoor();
}

void GameMaster::StartLootBoxEffects() {
    if (m_HomeStage) m_HomeStage->StartLootBoxEffects();
}

void GameMaster::StopLootBoxEffects() {
    if (m_HomeStage) m_HomeStage->StopLootBoxEffects();
}

}  // namespace loam
