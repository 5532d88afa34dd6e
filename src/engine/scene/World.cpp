/*
 * Owns the root objects and drives the components' hooks. Enlist puts a component on the lists,
 * StartComponents starts it, Run calls its hook for a phase, and FreeDestroyed drops it once it
 * has lapsed. Hooks may add components in the middle of a loop, but entries leave the lists only
 * in FreeDestroyed, which must therefore not run inside those loops.
 */
#include "engine/scene/World.h"

#include "engine/core/PerRun.h"

namespace loam {

World& World::Current() {
    return PerRun<World>();
}

Object& World::AddRoot(std::string name) {
    return *m_Roots.emplace_back(new Object(std::move(name)));
}

void World::MakeScene(Object& root) {
    root.m_IsScene = true;
    root.RefreshActivity();
}

std::vector<Object*> World::AllScenes() const {
    std::vector<Object*> scenes;
    for (const auto& root : m_Roots)
        if (root->m_IsScene && !root->m_IsDying) scenes.push_back(root.get());
    return scenes;
}

std::unique_ptr<Object> World::ReleaseRoot(Object& root) {
    // The root must be in the list. Ownership is moved out first, since erasing the entry would
    // otherwise delete the object.
    const auto place = std::ranges::find(m_Roots, &root, &std::unique_ptr<Object>::get);
    auto released = std::move(*place);
    m_Roots.erase(place);
    return released;
}

void World::Enlist(Component& component) {
    // Comes before the early return, because a component that is still listed may not have been
    // started yet.
    m_HasUnstarted |= !component.m_IsStarted;
    if (std::exchange(component.m_IsListed, true)) return;
    m_Listed.push_back(&component);
    for (size_t phase = 0; phase < m_Ticked.size(); ++phase)
        if (!(component.m_DefaultTicks >> phase & 1)) m_Ticked[phase].push_back(&component);
}

void World::StartComponents() {
    // The flag is cleared before each pass, so a component enlisted by a hook sets it again and
    // causes another.
    while (std::exchange(m_HasUnstarted, false)) {
        for (size_t i = 0; i < m_Listed.size(); ++i) {
            Component& component = *m_Listed[i];
            if (!component.m_IsLive || component.m_IsStarted) continue;
            // Set before the call, so that a hook that fails is not run again.
            component.m_IsStarted = true;
            Guarded([&] { component.Started(); });
        }
    }
}

void World::Run(Phase phase) {
    // Indexed by Phase, so both must keep the same order.
    constexpr void (Component::*hooks[])() = {&Component::FixedTick, &Component::Tick, &Component::AnimationTick,
                                              &Component::LateTick};
    const auto hook = hooks[static_cast<int>(phase)];
    // Components may join while it runs.
    const std::vector<Component*>& ticked = m_Ticked[static_cast<size_t>(phase)];
    // Goes by index and rereads the size, since a hook that enlists a component can make the
    // vector reallocate.
    for (size_t i = 0; i < ticked.size(); ++i) {
        Component& component = *ticked[i];
        if (!component.m_IsLive || !component.m_IsStarted) continue;
        Guarded([&] { (component.*hook)(); });
        // It has no hook of its own for this phase, which FreeDestroyed then drops it from.
        m_IsPruneDue |= (component.m_DefaultTicks >> static_cast<int>(phase) & 1) != 0;
    }
}

void World::FreeDestroyed() {
    // Most frames nobody leaves the lists, and walking them is a trip to memory for every component.
    if (std::exchange(m_IsPruneDue, false)) {
        // The test also clears the flag of those it drops, so that Enlist can add them again
        // later. The phase lists below rely on the updated flag.
        std::erase_if(m_Listed, [](Component* component) { return !(component->m_IsListed = component->m_IsLive); });
        for (size_t phase = 0; phase < m_Ticked.size(); ++phase)
            std::erase_if(m_Ticked[phase], [&](const Component* component) {
                return !component->m_IsListed || component->m_DefaultTicks >> phase & 1;
            });
    }
    // Comes last, as the lists hold plain pointers into these objects.
    std::exchange(m_Destroyed, {});
}

void World::Clear() {
    while (!m_Roots.empty()) {
        // Asked for anew each round, because destroying one root may change which others remain.
        const auto scenes = AllScenes();
        (scenes.empty() ? m_Roots.back().get() : scenes.back())->Destroy();
    }
}

}  // namespace loam
