// What floats beside a character: its life gauge and the badge of its bad conditions. Both are pooled, hidden while
// they have nothing to show, and free while they belong to nobody.
#pragma once

#include <vector>

#include "database/master/BattleEnums.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FollowConstraint.h"

namespace loam {

class CharaCore;

class InGameUIBase : public Component {
public:
    bool IsVisible() const { return GetObject().IsActive(); }
    void SetVisible(bool isVisible) { GetObject().SetActive(isVisible); }

    bool IsInit() const { return m_IsInit; }
    // Takes the present scale as the unmirrored one.
    void Init();
    // Undoes the mirroring of its parent.
    void SetAbsoluteFlip();

private:
    bool m_IsInit = false;
    Vec3 m_DefScale{1};
};

class LifeGauge : public InGameUIBase {
public:
    static constexpr float TimeDisplayLimit = 2;

    void AssignTarget(CharaCore* target);
    void ReleaseTarget();
    bool IsAssigned() const { return m_Target; }
    // An empty gauge shows for half the time.
    void SetGauge(float fillGauge, float displayTime = TimeDisplayLimit);

    LOAM_FIELDS(Component, m_Gauge, m_Offset, m_BossOrder)

private:
    void LateTick() override;
    void AdjustPosition();
    // A boss's gauge is painted over everyone else's, so that the fight's main bar never hides behind a guard's.
    void LiftForBoss();

    // Its X scale is the fill.
    Handle<Object> m_Gauge;
    // From the character's body position.
    Vec3 m_Offset{0};
    // How far a boss's gauge rises in the sorting order over the authored one of its parts.
    int m_BossOrder = 0;
    float m_WaitDisplay = 0;
    Handle<CharaCore> m_Target;
    // The parts' authored orders, taken at the first lift; and the lift they now have.
    std::vector<std::pair<Handle<Renderer>, int>> m_Orders;
    int m_Lift = 0;
};

// The running conditions take turns.
class StateIconNotifier : public InGameUIBase {
public:
    static constexpr float TimeDisplaySwitch = 1;

    SpriteRenderer* iconRenderer() const { return m_IconRenderer; }
    void Mount(Object& mount, const Vec3& offset);
    void Unmount();
    bool IsAssigned() const { return m_ParentConstraint && m_ParentConstraint->Source(); }
    // For scaled seconds from now.
    void AddBadCondition(BadState state, float time);
    void Clear();

    LOAM_FIELDS(Component, m_ParentConstraint, m_IconRenderer, m_StatBadConditions)

private:
    struct StatIcon {
        const Sprite* icon = nullptr;
        // The scaled time at which it ends.
        double time = 0;
        LOAM_RECORD_FIELDS(icon)
    };

    void Tick() override;
    bool NextStatDisplay();

    Handle<FollowConstraint> m_ParentConstraint;
    Handle<SpriteRenderer> m_IconRenderer;
    // By BadState.
    std::vector<StatIcon> m_StatBadConditions;
    float m_WaitDisplay = 0;
    size_t m_IndexDisplay = 0;
};

}  // namespace loam
