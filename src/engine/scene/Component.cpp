/*
 * Compares a component's flags with the state its hooks were last told of, and runs those that are
 * due. It also keeps the table of factories by name, and starts routines in a life that an active
 * object begins on demand.
 */
#include "engine/scene/Component.h"

#include "engine/core/Strings.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace loam {
namespace {

NameMap<ComponentFactory>& Factories() {
    // Built at first use, because LOAM_REGISTER fills it from static initialisers in other source
    // files, whose order is not fixed.
    static NameMap<ComponentFactory> factories;
    return factories;
}

}  // namespace

void Component::SetEnabled(bool isEnabled) {
    m_IsEnabled = isEnabled;
    RunDueHooks();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!m_Routines.IsAlive() && m_Object->IsActiveInHierarchy()) m_Routines = Life::Begin();
    return Routines::Start(GetLife(), m_Routines, std::move(routine));
}

void Component::StopAllRoutines() {
    m_Routines.End();
}

void Component::RunDueHooks() {
    // Whatever the Created hook changes is acted on when it returns.
    if (m_IsCreating) return;
    if (!m_IsCreated && m_Object->IsActiveInHierarchy()) {
        m_IsCreated = m_IsCreating = true;
        Guarded([&] { Created(); });
        m_IsCreating = false;
    }
    // Worked out after Created, which may have changed the flags: if it disables its own
    // component, both sides are false here and Enabled does not run.
    const bool isLive = m_IsEnabled && m_Object->IsActiveInHierarchy();
    if (isLive == m_IsLive) return;
    // Set before the hook runs, so that a nested call from inside it compares with the new state
    // and does not run the same hook again.
    m_IsLive = isLive;
    if (m_DrawRole != DrawRole::None) m_Object->MarkDrawingChanged();
    if (isLive)
        World::Current().Enlist(*this);
    else if (m_IsListed)
        World::Current().NoteLapsed();
    Guarded([&] { isLive ? Enabled() : Disabled(); });
}

bool RegisterComponent(std::string_view name, ComponentFactory factory) {
    return Factories().emplace(name, factory).second;
}

ComponentFactory FindComponentFactory(std::string_view name) {
    const auto found = Factories().find(name);
    return found == Factories().end() ? nullptr : found->second;
}

}  // namespace loam
