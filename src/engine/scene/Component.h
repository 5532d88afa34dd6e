// A behaviour on an Object, which owns it and destroys it with itself. Keep a Handle to one, never a pointer, beyond
// the current frame.
//
// Hooks, in the order of a life:
//   Created    at the object's first activation, with all authored members filled
//   Enabled    whenever the object is active and the component enabled, after not being so
//   Started    once, before its first tick and never inside the call that made it, so a spawner can hand over data
//   FixedTick, Tick, AnimationTick, LateTick    while active and enabled; the defaults here are called once at most,
//              after which the component is left out of that hook's round, so an override never calls them
//   Disabled   the reverse of Enabled
//   Destroyed  if Created has run; handles into the dying tree still work here
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"

// Lets XML name a component. Put it in the component's source file.
#define LOAM_REGISTER(Type) \
    static const bool registered##Type = ::loam::RegisterComponent(#Type, &::loam::MakeComponent<Type>)

namespace loam {

class Component;
using ComponentFactory = std::unique_ptr<Component> (*)();

// What a component is to the painter, known without a cast, so that finding what to paint can pass over the rest.
enum class DrawRole : std::uint8_t { None, Renderer, Group, Canvas };

class Component : public Tracked {
public:
    Object& GetObject() const { return *m_Object; }
    DrawRole GetDrawRole() const { return m_DrawRole; }

    bool IsEnabled() const { return m_IsEnabled; }
    void SetEnabled(bool isEnabled);
    bool IsActiveAndEnabled() const { return m_IsLive; }

    // The routine ends when the object is deactivated or destroyed, but not when the component is merely disabled.
    // On an inactive object only its first step runs.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Describe(FieldList& fields) { fields.Add("enabled", m_IsEnabled); }

protected:
    // For the constructors of the painter's base classes.
    void SetDrawRole(DrawRole role) { m_DrawRole = role; }

    virtual void Created() {}
    virtual void Enabled() {}
    virtual void Started() {}
    virtual void FixedTick() { m_DefaultTicks |= 1 << 0; }
    virtual void Tick() { m_DefaultTicks |= 1 << 1; }
    virtual void AnimationTick() { m_DefaultTicks |= 1 << 2; }
    virtual void LateTick() { m_DefaultTicks |= 1 << 3; }
    virtual void Disabled() {}
    virtual void Destroyed() {}

private:
    friend class Object;
    friend class World;

    // Runs the hooks that the object's and the component's flags now call for.
    void RunDueHooks();

    Object* m_Object = nullptr;
    ComponentFactory m_Factory = nullptr;
    Life m_Routines;
    bool m_IsEnabled = true;
    bool m_IsCreating = false;
    bool m_IsCreated = false;
    bool m_IsLive = false;
    bool m_IsStarted = false;
    bool m_IsListed = false;
    // A bit for each tick hook, in the order of World::Phase, that this component has not overridden.
    std::uint8_t m_DefaultTicks = 0;
    DrawRole m_DrawRole = DrawRole::None;
};

template <class T>
std::unique_ptr<Component> MakeComponent() {
    return std::make_unique<T>();
}

bool RegisterComponent(std::string_view name, ComponentFactory factory);
ComponentFactory FindComponentFactory(std::string_view name);

}  // namespace loam
