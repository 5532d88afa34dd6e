#include "engine/scene/Scenes.h"

#include "engine/core/PerRun.h"
#include "engine/platform/Heap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace loam::Scenes {
namespace {

struct Request {
    std::string name;
    bool isLoad;
};

struct State {
    State() {
        kept = &World::Current().AddRoot("Kept");
        World::Current().MakeScene(*kept);
    }

    std::vector<Request> requests;
    Handle<Object> kept, active;
};

// Apart from the state, so that counting makes no scene.
struct Unloaded {
    int count = 0;
    // How many had been unloaded when the heaps were last trimmed.
    int trimmed = 0;
};

void CarryOut(const Request& request) {
    Object* scene = Find(request.name);
    if (request.isLoad && !scene) {
        // A scene that was unloaded is freed at the end of that frame, and the heaps keep what it held. Its holes
        // seldom fit the blocks of the next scene, so they are given back before it is built, lest the two add up.
        if (Unloaded& unloaded = PerRun<Unloaded>(); std::exchange(unloaded.trimmed, unloaded.count) != unloaded.count)
            TrimHeaps();
        Object& root = Templates::Build("Scenes/" + request.name);
        root.SetName(request.name);
        World::Current().MakeScene(root);
    } else if (!request.isLoad && scene) {
        scene->Destroy();
        ++PerRun<Unloaded>().count;
    }
}

}  // namespace

void Load(std::string name) {
    PerRun<State>().requests.push_back({std::move(name), true});
}

void Unload(std::string name) {
    PerRun<State>().requests.push_back({std::move(name), false});
}

bool IsBusy() {
    return !PerRun<State>().requests.empty();
}

bool UnloadedSince(int& seen) {
    const int unloads = PerRun<Unloaded>().count;
    return std::exchange(seen, unloads) != unloads;
}

void CarryOutRequests() {
    for (const Request& request : std::exchange(PerRun<State>().requests, {})) Guarded([&] { CarryOut(request); });
}

Object* Find(std::string_view name) {
    for (Object* scene : All())
        if (scene->Name() == name && scene != PerRun<State>().kept) return scene;
    return nullptr;
}

std::vector<Object*> All() {
    return World::Current().AllScenes();
}

Object* FindTagged(std::string_view tag) {
    for (const Object* scene : All())
        for (Object* object : scene->Tree())
            if (!tag.empty() && object->Tag() == tag) return object;
    return nullptr;
}

Object& Active() {
    State& state = PerRun<State>();
    if (state.active && !state.active->IsBeingDestroyed()) return *state.active;
    for (Object* scene : All())
        if (scene != state.kept) return *scene;
    return *state.kept;
}

void SetActive(Object& scene) {
    PerRun<State>().active = &scene;
}

void KeepAcrossScenes(Object& object) {
    if (object.IsBeingDestroyed()) return;
    Object* top = &object;
    while (top->Parent() && top->Parent()->Parent()) top = top->Parent();
    if (!top->Parent()) throw std::logic_error("a whole scene cannot be kept: " + top->Name());
    top->SetParent(*PerRun<State>().kept);
}

}  // namespace loam::Scenes
