// Switches from the shown scene to another behind the fade. One switch runs at a time; a second request is refused.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "framework/core/Singleton.h"

namespace loam {

// A screen's presenter as the loader and the application object see it.
class IScenePresenter : public Component {
public:
    // From 0 to 1. The switch keeps the screen covered until it reaches 1.
    float LoadProgress() const { return m_LoadProgress; }
    // Aborts the switch that is loading this presenter's scene.
    bool IsLoadFailure() const { return m_IsLoadFailure; }

    virtual void OnPrepare() {}
    virtual void OnStart() = 0;
    virtual void OnReady() {}
    virtual void OnSuspend() {}
    virtual void OnResume() {}

protected:
    void SetLoadProgress(float progress) { m_LoadProgress = progress; }
    void SetLoadFailure() { m_IsLoadFailure = true; }
    // Whether the scene was the first one loaded, and not reached through a switch.
    bool IsStartStandAlone() const { return m_IsStartStandAlone; }
    // Does the loader's work for a scene that no switch is driving.
    void StartIfStandAlone();

private:
    Routine RunStandAlone();

    float m_LoadProgress = 0;
    bool m_IsLoadFailure = false;
    bool m_IsStartStandAlone = false;
};

// The base of presenters. The first of its type is the instance until it dies with its scene.
template <class T>
// NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): presenters may share a base between it and themselves
class ScenePresenter : public IScenePresenter {
public:
    // Never creates a presenter.
    static T* Current() { return static_cast<T*>(PerRun<Slot>().instance.Get()); }
    static bool ExistInstance() { return Current(); }

protected:
    void Created() override {
        if (ExistInstance()) return;
        PerRun<Slot>().instance = this;
        StartIfStandAlone();
    }

private:
    struct Slot {
        Handle<IScenePresenter> instance;
    };
};

class SceneLoader : public SingletonBehaviour<SceneLoader> {
public:
    // Whether the switch has started. After a failure no scene is loaded, and the callback decides what follows.
    template <class Presenter>
    static bool Load(std::string sceneName, Action onFailure = {}) {
        if (sceneName.empty()) return false;
        return Instance().LoadScene(
            std::move(sceneName), []() -> IScenePresenter* { return Presenter::Current(); }, std::move(onFailure));
    }

    bool IsSwitching() const { return m_IsSwitching; }
    // Null from the unloading of one scene until the next is ready.
    IScenePresenter* ActivePresenter() const { return m_ActivePresenter; }
    void SetActivePresenter(IScenePresenter& presenter) { m_ActivePresenter = &presenter; }

private:
    using FindPresenter = IScenePresenter* (*)();

    bool LoadScene(std::string sceneName, FindPresenter findPresenter, Action onFailure);
    Routine Switch(std::string sceneName, FindPresenter findPresenter, Action onFailure);
    Routine StartPresenter(Handle<IScenePresenter> presenter, bool* isReady);

    Handle<IScenePresenter> m_ActivePresenter;
    bool m_IsSwitching = false;
};

}  // namespace loam
