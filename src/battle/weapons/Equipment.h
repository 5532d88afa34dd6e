// Something held in a hand. This plain kind, a shield say, only stands there.
#pragma once

#include "engine/scene/Object.h"

namespace loam {

class CharaAction;

class Equipment : public Component {
public:
    int PrefabId() const { return m_PrefabId; }

    virtual void Init(CharaAction& action) { Deactivate(action); }
    // The start and the end of the hand's attack.
    virtual void Active(CharaAction& /*action*/) {}
    virtual void Deactivate(CharaAction& /*action*/) {}

    LOAM_FIELDS(Component, m_PrefabId)

private:
    int m_PrefabId = 0;
};

}  // namespace loam
