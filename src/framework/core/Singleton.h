// The three ways in which the game shares one object. Each makes its object on first use, and all of them end with
// the Engine. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/PerRun.h"
#include "engine/scene/Scenes.h"

namespace loam {

// A class's name without its namespaces.
template <class T>
constexpr auto SimpleTypeName() {
    // The signature ends in "T = Scope::Name]".
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_suffix(1);
    return text.substr(text.find_last_of(": ") + 1);
}

// A plain object with a public default constructor. It can own routines, tweens and subscriptions.
template <class T>
class SingletonBase : public Tracked {
public:
    static T& Instance() { return PerRun<Slot>().instance; }
    // Never makes the instance.
    static bool ExistInstance() { return PerRunIfMade<Slot>() != nullptr; }

protected:
    // Runs once, before the instance is stored, so it must not use its own Instance.
    virtual void OnInit() {}

private:
    friend T;
    SingletonBase() = default;

    struct Slot {
        Slot() { static_cast<SingletonBase&>(instance).OnInit(); }
        T instance;
    };
};

// A component that outlives scene switches. The first one wins: a later copy destroys its whole object.
template <class T>
class SingletonBehaviour : public Component {
public:
    // The stored instance, else one found in a scene, else one on a new object named after the type.
    static T& Instance() {
        if (!Stored()) Stored() = Scenes::FindComponent<T>();
        if (!Stored()) Stored() = &Object::Create(std::string(SimpleTypeName<T>())).template Add<T>();
        return *Stored();
    }
    // Never finds or makes the instance.
    static bool ExistInstance() { return Stored().Get() != nullptr; }

    // Unless there is an instance already, makes the one on that object the instance, in place of any other.
    static T& AttachInstance(Object& object) {
        if (Stored()) return *Stored();
        T* found = Scenes::FindComponent<T>();
        if (found && &found->GetObject() != &object) std::exchange(found, nullptr)->GetObject().Destroy();
        Stored() = found ? found : &object.Add<T>();
        return *Stored();
    }

protected:
    // Registers this component unless another is the instance, and tells whether this one is.
    bool InitInstance() {
        if (!Stored()) Stored() = static_cast<T*>(this);
        return Stored().Get() == this;
    }

    void Created() override {
        if (!InitInstance()) return GetObject().Destroy();
        Scenes::KeepAcrossScenes(GetObject());
        OnAwake();
    }
    virtual void OnAwake() {}

private:
    friend T;
    SingletonBehaviour() = default;

    struct Slot {
        Handle<T> instance;
    };
    static Handle<T>& Stored() { return PerRun<Slot>().instance; }
};

// A record with LOAM_RECORD_FIELDS, read from the XML resource named after its type.
template <class T>
class SingletonSettings {  // NOLINT(bugprone-crtp-constructor-accessibility): its records are aggregates
public:
    // Null while the resource is missing; every call tries again.
    static const T* Instance() {
        auto& instance = PerRun<Slot>().instance;
        if (!instance) instance = LoadRecord<T>(SimpleTypeName<T>());
        return instance.get();
    }
    // The asset, or the type's own defaults while it is missing.
    static const T& InstanceOrDefault() {
        static const T defaults{};
        const T* instance = Instance();
        return instance ? *instance : defaults;
    }

private:
    struct Slot {
        std::shared_ptr<const T> instance;
    };
};

}  // namespace loam
