// A ridden mount, which mirrors its rider's moves.
#pragma once

#include "battle/chara/CharaAnimator.h"

namespace loam {

class MountAction : public Component {
public:
    CustomAnimator* mountAnimator() const { return m_MountAnimator; }

    // These four ask for states by the names that CharaAnimator holds for the rider, so the
    // mount's animator must use the same names. A subclass can override one to answer that move
    // differently.
    virtual void ActionIdle() { Play(CharaAnimator::StateIdle); }
    virtual void ActionMove() { Play(CharaAnimator::StateMove); }
    virtual void ActionAttack() { Play(CharaAnimator::StateAttack); }
    virtual void ActionShot() { Play(CharaAnimator::StateShot); }

    LOAM_FIELDS(Component, m_MountAnimator)

private:
    void Play(std::string_view state);

    Handle<CustomAnimator> m_MountAnimator;
};

}  // namespace loam
