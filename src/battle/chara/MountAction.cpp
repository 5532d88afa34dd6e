/*
 * Passes a state's name to the mount's animator, if there is one.
 */
#include "battle/chara/MountAction.h"

namespace loam {

LOAM_REGISTER(MountAction);

void MountAction::Play(std::string_view state) {
    if (m_MountAnimator) m_MountAnimator->PlayIfFade(state, 0.1f);
}

}  // namespace loam
