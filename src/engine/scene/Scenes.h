// Scenes are the XML resources "Scenes/<name>". A loaded scene is an Object without a parent, and any number may be
// loaded side by side.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace loam::Scenes {

// Both take effect at the start of the next frame, in the order asked. A scene that cannot be read is reported as an
// error and stays unloaded; loading a loaded scene, or unloading one that is not, does nothing.
void Load(std::string name);
void Unload(std::string name);
// Whether a load or unload is still waiting for its frame.
bool IsBusy();
// Whether this run has unloaded a scene since `seen` was last brought up to date, which it then is, so that what is
// kept for a screen can be let go once it has gone. `seen` starts at 0.
bool UnloadedSince(int& seen);

Object* Find(std::string_view name);
// The loaded scenes and the one that holds the kept objects.
std::vector<Object*> All();

// Where objects without a parent go: the scene last made active, or else the oldest one loaded.
Object& Active();
void SetActive(Object& scene);

// Takes the object's topmost ancestor out of its scene, so that it lives until the application ends.
void KeepAcrossScenes(Object& object);

// The first active object with that tag, which must not be empty.
Object* FindTagged(std::string_view tag);

// The first component of a type on an active object of any scene.
template <class T>
T* FindComponent() {
    for (const Object* scene : All())
        for (const Object* object : scene->Tree())
            if (T* found = object->Get<T>()) return found;
    return nullptr;
}

// For the Engine.
void CarryOutRequests();

}  // namespace loam::Scenes
