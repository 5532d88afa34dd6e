// Stands a guard's battle figure, idle and facing right, on its object inside a popup. For a guard without a figure
// every operation does nothing.
#pragma once

#include "engine/scene/Component.h"

namespace loam {

class CharaAction;
class CharaCore;
class Member;
struct DBMCharacter;

class GuardPreview : public Component {
public:
    // Replaces the figure. The object must be active.
    void SetGuardModel(const DBMCharacter& mChara);
    // Hands it the guard's weapon and shield, or its own where the guard has none.
    void SetGuardEquips(const Member& member);
    void SetModelVisible(bool isVisible);

private:
    // A figure takes up its own equipment when it starts, so changes wait for the next frame.
    void OnceStarted(std::function<void(CharaAction&)> change);

    Handle<CharaCore> m_GuardCore;
};

}  // namespace loam
