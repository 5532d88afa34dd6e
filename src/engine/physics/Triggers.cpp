/*
 * Finds the pairs of colliders that have begun to overlap and raises their events. Each step turns
 * every collider into a Sweep, narrows the pairs by their bounds, and measures when the rest first
 * touch. Events are raised only after all pairs are known, since handlers may switch colliders on
 * or off and so change the list. Step and EnterOverlapping share the sorted list of overlapping
 * pairs, which keeps one from repeating an entry that the other has raised for a lasting overlap.
 */
#include "engine/physics/Triggers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace loam {

// Serials only grow and colliders are appended, so the list is always in rising serial order, and
// Step relies on this to build its pairs smaller serial first. A fresh serial matches no
// remembered pair, which lets the collider enter anew.
void Triggers::Add(Collider& collider) {
    collider.m_Serial = ++m_LastSerial;
    collider.m_LastCenter.reset();
    m_Colliders.push_back(&collider);
}

void Triggers::Remove(Collider& collider) {
    collider.m_Serial = 0;
    std::erase(m_Colliders, &collider);
}

Triggers::Sweep Triggers::SweepOf(Collider& collider) {
    const Volume volume = collider.WorldVolume();
    const RigidBody* body = collider.LivingBody();
    // This overwrites the last centre, so it must run once per step. The first time there is none,
    // and the shift is zero. A unit cube may swing about 1.73: a shift of 1.5 is swept, one of 2
    // is not.
    const Vec3 shift = volume.center - std::exchange(collider.m_LastCenter, volume.center).value_or(volume.center);
    // Without a body only the distance tells a swing from a teleport.
    const bool isSwing = glm::length(shift) <= 2 * glm::length(volume.HalfSize());
    const Vec3 move = body ? body->m_Now.position - body->m_Before.position : isSwing ? shift : Vec3(0);
    return SweepOf(collider, volume, move, body);
}

Triggers::Sweep Triggers::SweepOf(Collider& collider, const Volume& volume, const Vec3& move, const RigidBody* body) {
    const Vec3 halfSize = volume.HalfSize();
    // The volume stands at the end of its move, so the bounds stretch back to the start. With
    // centre 5, move 3 and half size 1 along an axis, they run from 1 to 6.
    return {.collider = &collider,
            .body = body,
            .serial = collider.m_Serial,
            .layer = LayerMask{collider.GetObject().GetLayer()}.bits,
            .touches = collider.m_Touches.bits,
            .isTrigger = collider.m_IsTrigger,
            .isHeard = static_cast<bool>(collider.onTriggerEnter),
            .volume = volume,
            .move = move,
            .low = volume.center - glm::max(move, 0.f) - halfSize,
            .high = volume.center - glm::min(move, 0.f) + halfSize};
}

// A pair refused here is not remembered as overlapping either, so one that gains its first handler
// while overlapping enters at the next step.
bool Triggers::CanMeet(const Sweep& a, const Sweep& b) {
    if (!(a.layer & b.touches) || !(b.layer & a.touches)) return false;
    for (int axis = 0; axis < 3; ++axis)
        if (a.low[axis] > b.high[axis] || b.low[axis] > a.high[axis]) return false;
    return (a.isTrigger || b.isTrigger) && (a.isHeard || b.isHeard) && (!a.body || a.body != b.body);
}

void Triggers::Step() {
    std::vector<Sweep> sweeps;
    sweeps.reserve(m_Colliders.size());
    for (Collider* collider : m_Colliders) sweeps.push_back(SweepOf(*collider));

    // The pairs are tried by rising low X, so that those whose ways lie apart along X are never looked at: the battle
    // spreads along it. Bounds that are not numbers come first and meet all, as they would in CanMeet.
    std::vector<std::pair<float, std::uint32_t>> byLow(sweeps.size());
    for (size_t i = 0; i < sweeps.size(); ++i) {
        const float low = sweeps[i].low.x;
        byLow[i] = {std::isnan(low) ? -std::numeric_limits<float>::infinity() : low, static_cast<std::uint32_t>(i)};
    }
    std::ranges::sort(byLow);

    // The earlier collider of a pair comes first in all that follows, as the list has them.
    struct Entry {
        float fraction;
        std::uint32_t a, b;
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    const std::vector<Pair> before = std::exchange(m_Overlapping, {});
    for (auto outer = byLow.begin(); outer != byLow.end(); ++outer) {
        const float high = sweeps[outer->second].high.x;
        // The negated test keeps going when the high bound is not a number. With lows 0, 2 and 5
        // and a first high of 3, the first is tried against the second and stops at the third.
        for (auto inner = outer + 1; inner != byLow.end() && !(inner->first > high); ++inner) {
            const auto [i, j] = std::minmax(outer->second, inner->second);
            const Sweep &a = sweeps[i], &b = sweeps[j];
            if (!CanMeet(a, b)) continue;
            const Pair pair(a.serial, b.serial);
            const bool overlaps = a.volume.Overlaps(b.volume);
            if (overlaps) m_Overlapping.push_back(pair);
            if (std::ranges::binary_search(before, pair)) continue;

            // Holds b still at its end and gives a the whole relative move. If a moved 4 to reach
            // 10 and b moved -2 to reach 11, a travels 6 from 4.
            const Vec3 move = a.move - b.move;
            Volume start = a.volume;
            start.center -= move;
            const auto fraction = start.FirstTouch(move, b.volume);
            // A pair that touched on the way but has parted again still enters, though it is not
            // remembered. One found overlapping without a measured touch counts as met at the very
            // end.
            if (fraction || overlaps) entries.push_back({fraction.value_or(1), i, j});
        }
    }
    // The binary searches here and in EnterOverlapping need this order, and a handler may call the
    // latter, so it comes before any event.
    std::ranges::sort(m_Overlapping);

    // The earliest first, and pairs that touch at once in the order of the list.
    std::ranges::sort(entries);
    for (const Entry& entry : entries) Enter(sweeps[entry.a], sweeps[entry.b]);
}

void Triggers::EnterOverlapping(Collider& collider) {
    if (collider.m_Serial == 0) return;
    // Uses the overload that leaves the last centre alone, so the next step still sweeps the full
    // swing.
    const Sweep own = SweepOf(collider, collider.WorldVolume(), Vec3(0), collider.LivingBody());
    std::vector<Sweep> met;
    for (Collider* candidate : m_Colliders) {
        const Sweep other = SweepOf(*candidate, candidate->WorldVolume(), Vec3(0), candidate->LivingBody());
        if (candidate == &collider || !CanMeet(own, other) || !own.volume.Overlaps(other.volume)) continue;
        const Pair pair = std::minmax(own.serial, other.serial);
        const auto place = std::ranges::lower_bound(m_Overlapping, pair);
        if (place != m_Overlapping.end() && *place == pair) continue;
        m_Overlapping.insert(place, pair);
        met.push_back(other);
    }
    std::ranges::stable_sort(met, {},
                             [&](const Sweep& other) { return glm::distance(own.volume.center, other.volume.center); });
    for (const Sweep& other : met) Enter(own, other);
}

void Triggers::Enter(const Sweep& a, const Sweep& b) {
    // Switching off sets the serial to 0 and switching on again gives a new one, so either shows
    // as a mismatch.
    if (a.collider->m_Serial != a.serial || b.collider->m_Serial != b.serial) return;
    a.collider->onTriggerEnter(*b.collider);
    b.collider->onTriggerEnter(*a.collider);
}

}  // namespace loam
