/*
 * Counts down a character's bad states and raises their ticks and ends. A map holds each state's
 * timing and outlives the state's end, while a separate list holds the states that are running.
 * OnUpdate works from a copy of that list, so handlers may change both.
 */
#include "battle/chara/CharaCondition.h"

#include "battle/control/GameMaster.h"
#include "battle/effects/InGameUI.h"

namespace loam {

LOAM_REGISTER(CharaCondition);

void CharaCondition::AddBadCondition(BadState state, float time, float timeSpan, int percent) {
    if (state == BadState::None || time <= 0) return;
    const bool isRunning = IsExistBadStateOf(state);
    // A record that exists is left as it is, so only its time grows below; a span or percent given
    // again has no effect.
    BadCondition& condition =
        m_KVBadConditions.try_emplace(state, BadCondition{.span = timeSpan, .percent = percent}).first->second;
    condition.rest += time;
    if (isRunning) return;
    // It is still listed when its own last tick has brought it back.
    std::erase(m_BadConditions, state);
    m_BadConditions.push_back(state);
    ShowIcon(state, condition.rest);
}

void CharaCondition::ShowIcon(BadState state, float time) {
    if (const GameMaster* master = GameMaster::Current(); master && !m_StateIconNotifier) {
        m_StateIconNotifier = master->GetStateIconNotifier();
        if (m_StateIconNotifier) m_StateIconNotifier->Mount(mountPoint(), m_MountOffset);
    }
    if (m_StateIconNotifier) m_StateIconNotifier->AddBadCondition(state, time);
}

bool CharaCondition::IsExistBadStateOf(BadState state) const {
    const auto found = m_KVBadConditions.find(state);
    return found != m_KVBadConditions.end() && found->second.rest > 0;
}

void CharaCondition::OnUpdate(float deltaTime, const std::function<void(BadState)>& onEndState) {
    // A lethal tick clears everything, so nothing is held across a handler.
    for (const BadState state : std::vector(m_BadConditions.rbegin(), m_BadConditions.rend())) {
        if (!IsExistBadStateOf(state)) continue;
        BadCondition& condition = m_KVBadConditions.at(state);
        condition.rest = std::max(condition.rest - deltaTime, 0.f);
        if (condition.span > 0) condition.past += deltaTime;
        if (condition.span > 0 && condition.past >= condition.span) {
            // Carries the surplus over, but no more than one span: with a span of 1, a past of 2.9
            // becomes 1.9 and is cut to 1, which leaves one further tick for the next update.
            condition.past = std::min(condition.past - condition.span, condition.span);
            onTickBadState(state, condition.percent);
        }
        // The erase count tells whether the state was still listed. After a Clear in the tick
        // handler it is 0, and no end is reported.
        if (!IsExistBadStateOf(state) && std::erase(m_BadConditions, state) > 0 && onEndState) onEndState(state);
    }
}

void CharaCondition::Clear() {
    if (m_StateIconNotifier) m_StateIconNotifier->Clear();
    m_KVBadConditions.clear();
    m_BadConditions.clear();
}

void CharaCondition::Destroyed() {
    if (StateIconNotifier* notifier = std::exchange(m_StateIconNotifier, nullptr)) notifier->Unmount();
}

}  // namespace loam
