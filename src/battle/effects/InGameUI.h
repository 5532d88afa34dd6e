// What floats beside a character: its life gauge and the badge of its bad conditions. Both are pooled, hidden while
// they have nothing to show, and free while they belong to nobody.
#pragma once

#include <optional>
#include <vector>

#include "database/master/BattleEnums.h"
#include "engine/render/Sorting.h"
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

// Painted among the figures, over its own and under those nearer the camera: its object is a sorting group at its
// figure's depth, a hair nearer the camera, while the bar below it stands at the feet. The bar's material bends with
// the world as the figures' does, so the bar stands where the figure stands, not where the bent world shows it.
class LifeGauge : public InGameUIBase {
public:
    // How much nearer the camera than its figure the gauge sorts: enough to follow it, too little to pass another.
    static constexpr float AheadOfFigure = 0.01f;

    static constexpr float TimeDisplayLimit = 2;

    void AssignTarget(CharaCore* target);
    void ReleaseTarget();
    bool IsAssigned() const { return m_Target; }
    // An empty gauge shows for half the time.
    void SetGauge(float fillGauge, float displayTime = TimeDisplayLimit);

    LOAM_FIELDS(Component, m_Bar, m_Gauge, m_Offset, m_BossOrder)

private:
    void LateTick() override;
    void AdjustPosition();
    // A boss's gauge is painted over every figure, so that the fight's main bar never hides behind a guard. Every
    // gauge sorts as far ahead as its figure does, so that a boss or an elite, which sorts nearer than it stands,
    // leaves its own bar over it.
    void LiftForBoss();

    // What shows, at the feet.
    Handle<Object> m_Bar;
    // Its X scale is the fill.
    Handle<Object> m_Gauge;
    // From the character's body position.
    Vec3 m_Offset{0};
    // How far a boss's gauge rises in the sorting order over the figures'.
    int m_BossOrder = 0;
    float m_WaitDisplay = 0;
    Handle<CharaCore> m_Target;
    // The authored order of the gauge's sorting group, taken at the first lift; and the lift it now has.
    std::optional<int> m_Order;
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
