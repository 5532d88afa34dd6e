// Stands a guard's battle figure, idle and facing right, on its object inside a popup. For a guard without a figure
// every operation does nothing. The figure is drawn over the whole interface, so it is hidden while another popup lies
// over its own; the guard's portrait then stands in for it, covered by that popup like any other picture.
#pragma once

#include "engine/scene/Component.h"

namespace loam {

class CharaAction;
class CharaCore;
class Member;
struct DBMCharacter;

class Image;

class GuardPreview : public Component {
public:
    // Replaces the figure. The object must be active.
    void SetGuardModel(const DBMCharacter& mChara);
    // Hands it the guard's weapon and shield, or its own where the guard has none.
    void SetGuardEquips(const Member& member);
    void SetModelVisible(bool isVisible);

    LOAM_FIELDS(Component, imgStandIn)

private:
    // A figure takes up its own equipment when it starts, so changes wait for the next frame.
    void OnceStarted(std::function<void(CharaAction&)> change);

    Handle<Image> imgStandIn;
    Handle<CharaCore> m_GuardCore;
};

}  // namespace loam
