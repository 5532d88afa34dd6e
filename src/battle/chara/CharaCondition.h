// The timed bad states of one character, one record for each, and the badge that shows them. A handler of a tick or
// of an end may clear or add states.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "database/master/BattleEnums.h"
#include "engine/scene/Object.h"

namespace loam {

class StateIconNotifier;

class CharaCondition : public Component {
public:
    using BadState = loam::BadState;

    // A state that has been here since the last Clear only gains time, and keeps its first span and percent.
    void AddBadCondition(BadState state, float time, float timeSpan = 0, int percent = 0);
    bool IsExistBadStateOf(BadState state) const;
    bool IsBadState_Freeze() const { return IsExistBadStateOf(BadState::Freeze); }
    bool IsBadState_Paralysis() const { return IsExistBadStateOf(BadState::Bind); }
    void OnUpdate(float deltaTime, const std::function<void(BadState)>& onEndState);
    // Reports no ends.
    void Clear();

    StateIconNotifier* stateIconNotifier() const { return m_StateIconNotifier; }
    Object& mountPoint() const { return m_MountPoint ? *m_MountPoint : GetObject(); }
    const Vec3& mountOffset() const { return m_MountOffset; }

    // With the state's percent; at most once a frame for each state.
    Event<BadState, int> onTickBadState;

    LOAM_FIELDS(Component, m_MountPoint, m_MountOffset)

private:
    struct BadCondition {
        // Seconds left, between ticks, and since the last tick.
        float rest = 0, span = 0, past = 0;
        int percent = 0;
    };

    void Destroyed() override;
    void ShowIcon(BadState state, float time);

    Handle<StateIconNotifier> m_StateIconNotifier;
    Handle<Object> m_MountPoint;
    Vec3 m_MountOffset{0};
    std::map<BadState, BadCondition> m_KVBadConditions;
    // The running states, oldest first.
    std::vector<BadState> m_BadConditions;
};

}  // namespace loam
