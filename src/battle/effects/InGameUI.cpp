/*
 * Shows a figure's life gauge for a short while after each change, and its running bad conditions
 * as one icon at a time. SetGauge starts a countdown that LateTick runs down while it keeps the
 * gauge on its target. AddBadCondition records when each condition ends, and Tick asks
 * NextStatDisplay for the next icon until none is left running, which hides the badge.
 */
#include "battle/effects/InGameUI.h"

#include "battle/chara/CharaCore.h"
#include "battle/chara/EnemyAction.h"
#include "framework/core/CameraManager.h"

namespace loam {

LOAM_REGISTER(LifeGauge);
LOAM_REGISTER(StateIconNotifier);

void InGameUIBase::Init() {
    m_DefScale = GetObject().LocalScale();
    m_IsInit = true;
}

void InGameUIBase::SetAbsoluteFlip() {
    if (!m_IsInit) Init();
    const Object* parent = GetObject().Parent();
    // Under a parent with x scale -1, an x of -1 here multiplies back to 1, so the gauge or badge
    // reads unmirrored.
    GetObject().SetLocalScale(m_DefScale * Vec3(parent && parent->LocalScale().x < 0 ? -1 : 1, 1, 1));
}

void LifeGauge::AssignTarget(CharaCore* target) {
    m_Target = target;
}

void LifeGauge::ReleaseTarget() {
    m_Target = nullptr;
    SetVisible(false);
}

void LifeGauge::SetGauge(float fillGauge, float displayTime) {
    SetVisible(true);
    m_WaitDisplay = fillGauge > 0 ? displayTime : displayTime / 2;
    if (m_Gauge) m_Gauge->SetLocalScale({fillGauge, m_Gauge->LocalScale().y, m_Gauge->LocalScale().z});
    AdjustPosition();
}

void LifeGauge::LateTick() {
    AdjustPosition();
    m_WaitDisplay -= Time::Delta();
    if (m_WaitDisplay <= 0) SetVisible(false);
}

void LifeGauge::AdjustPosition() {
    // Comes before the target check, so that a gauge without a target drops the lift a boss gave
    // it.
    LiftForBoss();
    if (!m_Target) return;
    // The figure's parts sort as one at the body's position.
    const Vec3 body = m_Target->positionBody();
    const Camera* camera = CameraManager::FindMainCamera();
    const Vec3 towardCamera = camera ? -(camera->GetObject().Rotation() * Vec3(0, 0, 1)) : Vec3(0, 0, -1);
    GetObject().SetPosition(body + towardCamera * AheadOfFigure);
    (m_Bar ? *m_Bar : GetObject()).SetPosition(body + m_Offset);
}

void LifeGauge::LiftForBoss() {
    // The wave makes an enemy a boss after the gauge is handed over, so this is asked while it shows.
    const auto* enemy = m_Target ? m_Target->ActionAs<EnemyAction>() : nullptr;
    const int lift = enemy && enemy->IsBoss() ? m_BossOrder : 0;
    auto* group = GetObject().Get<SortingGroup>();
    if (!group) return;
    group->SetAhead(enemy ? enemy->SortsAhead() : 0);
    if (lift == m_Lift) return;
    // Taken once, before the first change, so each lift counts from the authored order: with 5 and
    // a lift of 100 it goes to 105 and back to 5.
    if (!m_Order) m_Order = group->Order();
    group->SetOrder(*m_Order + lift);
    m_Lift = lift;
}

void StateIconNotifier::Mount(Object& mount, const Vec3& offset) {
    if (!m_ParentConstraint) return;
    m_ParentConstraint->SetSource(&mount);
    m_ParentConstraint->SetOffset(offset);
}

void StateIconNotifier::Unmount() {
    if (m_ParentConstraint) m_ParentConstraint->SetSource(nullptr);
    Clear();
}

void StateIconNotifier::AddBadCondition(BadState state, float time) {
    if (const auto index = static_cast<size_t>(state); index > 0 && index < m_StatBadConditions.size()) {
        double& end = m_StatBadConditions[index].time;
        // The later end wins: with 3 seconds left, adding 2 changes nothing.
        end = std::max(end, Time::Now() + time);
    }
    if (IsVisible()) return;
    m_IndexDisplay = 0;
    SetVisible(NextStatDisplay());
}

void StateIconNotifier::Clear() {
    for (StatIcon& stat : m_StatBadConditions) stat.time = 0;
    SetVisible(false);
}

void StateIconNotifier::Tick() {
    m_WaitDisplay -= Time::Delta();
    if (m_WaitDisplay <= 0) SetVisible(NextStatDisplay());
}

bool StateIconNotifier::NextStatDisplay() {
    // Starts after the icon shown and ends on it, so a lone condition shows again: from index 2 of
    // 4 it tries 3, 0, 1, 2.
    for (size_t step = 1; step <= m_StatBadConditions.size(); ++step) {
        const size_t index = (m_IndexDisplay + step) % m_StatBadConditions.size();
        const auto& [icon, time] = m_StatBadConditions[index];
        if (!icon || time <= Time::Now()) continue;
        // A condition with 0.3 seconds left holds the badge only that long.
        m_WaitDisplay = std::min(static_cast<float>(time - Time::Now()), TimeDisplaySwitch);
        m_IndexDisplay = index;
        if (m_IconRenderer) m_IconRenderer->SetSprite(icon);
        return true;
    }
    return false;
}

}  // namespace loam
