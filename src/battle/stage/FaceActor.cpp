/*
 * Switches the face on before it starts the idle animation and resets the spring bones, and stops
 * a playing animation before it switches the face off.
 */
#include "battle/stage/FaceActor.h"

namespace loam {

LOAM_REGISTER(FaceActor);

void FaceActor::Show() {
    SetVisible(true);
    PlayIdle();
    if (m_SpringBone) m_SpringBone->ClearPositions();
}

void FaceActor::Hide() {
    if (m_FaceAnimator && m_FaceAnimator->IsPlayingAnimation()) m_FaceAnimator->Stop();
    SetVisible(false);
}

void FaceActor::PlayIdle() {
    if (m_FaceAnimator) m_FaceAnimator->PlayIf("Idle");
}

void FaceActor::PlayTalk() {
    if (m_FaceAnimator) m_FaceAnimator->PlayIf("Talk");
}

}  // namespace loam
