// The engine's own books on objects: it owns every scene and template, runs the components' per-frame hooks and
// frees what was destroyed. Game code has no need of it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace loam {

class World {
public:
    enum class Phase { Fixed, Update, Animation, Late };

    static World& Current();

    // A root stays dormant, as a template does, unless it is made a scene.
    Object& AddRoot(std::string name);
    void MakeScene(Object& root);
    std::vector<Object*> AllScenes() const;
    std::unique_ptr<Object> ReleaseRoot(Object& root);

    void Enlist(Component& component);
    // A listed component has stopped being active and enabled.
    void NoteLapsed() { m_IsPruneDue = true; }
    // Runs the Started hooks that are due, also of components that those hooks make.
    void StartComponents();
    void Run(Phase phase);

    void Bury(std::unique_ptr<Object> object) { m_Destroyed.push_back(std::move(object)); }
    void FreeDestroyed();
    // Destroys every scene, the newest first, and then the templates. They are yet to be freed.
    void Clear();

private:
    std::vector<std::unique_ptr<Object>> m_Roots;
    std::vector<std::unique_ptr<Object>> m_Destroyed;
    // The components that were active and enabled at some time in this frame, in order of activation.
    std::vector<Component*> m_Listed;
    // For each phase, those of them whose hook for it may do something, in the same order.
    std::array<std::vector<Component*>, 4> m_Ticked;
    bool m_HasUnstarted = false;
    // Whether some component is to leave m_Listed or a list of m_Ticked.
    bool m_IsPruneDue = false;
};

}  // namespace loam
