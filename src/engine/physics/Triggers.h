// Keeps the list of living colliders and finds those that have begun to overlap. Game code has no need of it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/Volume.h"

namespace loam {

class Triggers {
public:
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // In the order they were switched on.
    const std::vector<Collider*>& Colliders() const { return m_Colliders; }

    // Raises the entries of the step that the bodies have just taken, the earliest first.
    void Step();
    void EnterOverlapping(Collider& collider);

private:
    // A collider during one step.
    struct Sweep {
        Collider* collider;
        const RigidBody* body;
        std::uint64_t serial;
        unsigned layer, touches;
        bool isTrigger, isHeard;
        // Where it ends up, and the move that took it there.
        Volume volume;
        Vec3 move;
        // The bounds of the whole way.
        Vec3 low, high;
    };
    using Pair = std::pair<std::uint64_t, std::uint64_t>;

    static Sweep SweepOf(Collider& collider);
    static Sweep SweepOf(Collider& collider, const Volume& volume, const Vec3& move, const RigidBody* body);
    // Unless either has been switched off since.
    static void Enter(const Sweep& a, const Sweep& b);
    static bool CanMeet(const Sweep& a, const Sweep& b);

    std::vector<Collider*> m_Colliders;
    std::uint64_t m_LastSerial = 0;
    // The serials of the pairs that overlapped after the last step, sorted.
    std::vector<Pair> m_Overlapping;
};

}  // namespace loam
