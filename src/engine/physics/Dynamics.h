// Moves the living rigid bodies through Bullet's world, where solid colliders stop them. The components hold the
// state, and Bullet is told of it before each step. Game code has no need of this.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Physics.h"

namespace loam {

class Dynamics {
public:
    Dynamics();
    ~Dynamics();

    void Add(RigidBody& body) { m_Bodies.push_back(&body); }
    void Remove(RigidBody& body) { std::erase(m_Bodies, &body); }

    // Takes one fixed step and leaves the objects at its end.
    void Step(const std::vector<Collider*>& colliders);
    // Puts the objects that far between the last two steps.
    void Show(float fraction);

private:
    class Actor;
    struct Stage;

    void TakeOutsideMoves();
    void Place(float fraction);
    void AddSolid(const Collider& collider);

    std::vector<RigidBody*> m_Bodies;
    std::unique_ptr<Stage> m_Stage;
};

}  // namespace loam
