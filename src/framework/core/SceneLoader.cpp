#include "framework/core/SceneLoader.h"

#include "engine/platform/Heap.h"
#include "engine/scene/Scenes.h"
#include "framework/core/FadePresenter.h"

namespace loam {

LOAM_REGISTER(SceneLoader);

namespace {

Routine LoadAndWait(std::string sceneName) {
    Scenes::Load(std::move(sceneName));
    while (Scenes::IsBusy()) co_await NextFrame();
}

Routine UnloadAndWait(std::string sceneName) {
    Scenes::Unload(std::move(sceneName));
    while (Scenes::IsBusy()) co_await NextFrame();
}

Routine FadeIn() {
    co_await LoadAndWait(FadePresenter::SceneName);
    while (FadePresenter::ExistInstance() && FadePresenter::Current()->IsFadeIn()) co_await NextFrame();
}

Routine FadeOut() {
    if (FadePresenter::ExistInstance()) FadePresenter::Current()->StartFadeOut();
    while (FadePresenter::ExistInstance() && FadePresenter::Current()->IsFadeOut()) co_await NextFrame();
    co_await UnloadAndWait(FadePresenter::SceneName);
}

}  // namespace

void IScenePresenter::StartIfStandAlone() {
    if (SceneLoader::ExistInstance()) return;
    m_IsStartStandAlone = true;
    SceneLoader::Instance().SetActivePresenter(*this);
    StartRoutine(RunStandAlone());
}

Routine IScenePresenter::RunStandAlone() {
    co_await NextFrame();
    OnPrepare();
    OnStart();
    while (m_LoadProgress < 1) co_await NextFrame();
    OnReady();
}

bool SceneLoader::LoadScene(std::string sceneName, FindPresenter findPresenter, Action onFailure) {
    if (std::exchange(m_IsSwitching, true)) return false;
    StartRoutine(Switch(std::move(sceneName), findPresenter, std::move(onFailure)));
    return true;
}

Routine SceneLoader::Switch(std::string sceneName, FindPresenter findPresenter, Action onFailure) {
    const std::string leaving = Scenes::Active().Name();
    co_await FadeIn();
    co_await UnloadAndWait(leaving);
    co_await LoadAndWait(sceneName);

    // A scene's presenter is created with it, so one that is missing now will never come.
    const Handle<IScenePresenter> presenter = findPresenter();
    bool isReady = false;
    if (Object* scene = Scenes::Find(sceneName); scene && presenter) {
        // Whatever the presenter makes while it loads belongs to its scene, not to the fade's.
        Scenes::SetActive(*scene);
        co_await StartPresenter(presenter, &isReady);
    }
    if (!isReady) co_await UnloadAndWait(sceneName);

    co_await FadeOut();
    // What the load made and let go lies in holes between what the new screen keeps. Given back now, it does not add
    // to what that screen takes next.
    TrimHeaps();
    m_IsSwitching = false;
    if (!isReady && onFailure) onFailure();
}

Routine SceneLoader::StartPresenter(Handle<IScenePresenter> presenter, bool* isReady) {
    co_await NextFrame();
    try {
        presenter->OnPrepare();
        presenter->OnStart();
    } catch (...) {
        ReportCurrentException();
        co_return;
    }
    do {
        if (presenter->IsLoadFailure()) co_return;
        co_await NextFrame();
        if (!presenter) co_return;
    } while (presenter->LoadProgress() < 1);

    *isReady = true;
    m_ActivePresenter = presenter;
    Guarded([&] { presenter->OnReady(); });
}

}  // namespace loam
