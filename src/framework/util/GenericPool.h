// A fixed ring of inactive copies of one template. Get() hands out the next copy even when it is still in use, so size
// the ring for the busiest moment. Whoever takes a copy activates and deactivates it. The copies die with their parent.
//
// Taking a copy starts a new use of it: handles to it that were taken for an earlier use read as null from then on,
// while the pool's own stay good. A pool that hands out a copy still in use, or finds none free, has run short; each
// time is counted in PoolShortfalls(), by the pool's name, for the tools that play the game to report.
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/scene/Object.h"

namespace loam {

struct PoolShortfall {
    int times = 0;
    int size = 0;
    // Of the copies, at the worst of those times, counting the one that was taken again.
    int mostInUse = 0;
};

// Of this run, by the name of the pool's holder: "pool_" and the template's name.
NameMap<PoolShortfall>& PoolShortfalls();

template <class T>
class GenericPool {
public:
    using OnCreate = std::function<void(T&)>;

    // Keeps the copies in a new child of `parent`, named "pool_" and the template's name.
    static GenericPool CreatePool(Object& parent, const T& source, int poolSize, const OnCreate& onCreate = {}) {
        GenericPool pool;
        pool.PoolObjects(source, Object::Create("pool_" + source.GetObject().Name(), &parent), poolSize, onCreate);
        return pool;
    }

    void PoolObjects(const T& source, Object& parent, int count, const OnCreate& onCreate = {}) {
        Clear();
        m_Name = "pool_" + source.GetObject().Name();
        for (int i = 0; i < count; ++i) {
            T& copy = Clone(source, &parent);
            copy.GetObject().SetLocalPosition(Vec3(0));
            copy.GetObject().SetLocalScale(Vec3(1));
            copy.GetObject().SetActive(false);
            if (onCreate) onCreate(copy);
            m_Pooling.push_back(&copy);
        }
        m_IndexPool = 0;
    }

    // The next copy, even an active one, which counts as a shortfall. The first call gives the second copy. An empty
    // pool throws std::out_of_range.
    Handle<T> Get() {
        if (!IsPooling()) throw std::out_of_range("cannot draw from an empty pool");
        m_IndexPool = (m_IndexPool + 1) % CountPooling();
        if (IsActive(m_Pooling[m_IndexPool]))
            NoteShortfall(static_cast<int>(std::ranges::count_if(m_Pooling, IsActive)));
        return Take(m_IndexPool);
    }

    // The next copy in ring order that is not active, or when all are, the next copy as Get() gives it.
    Handle<T> GetInactive() {
        for (int i = 1; i <= CountPooling(); ++i) {
            const int index = (m_IndexPool + i) % CountPooling();
            if (m_Pooling[index] && !IsActive(m_Pooling[index])) return Take(m_IndexPool = index);
        }
        return Get();
    }

    // The next copy in ring order that `isFree` accepts, trying each copy once; null, and a shortfall, when none is.
    Handle<T> GetFree(const std::function<bool(const T&)>& isFree) {
        for (int i = 0; i < CountPooling(); ++i) {
            m_IndexPool = (m_IndexPool + 1) % CountPooling();
            if (const T* copy = m_Pooling[m_IndexPool].Get(); copy && isFree(*copy)) return Take(m_IndexPool);
        }
        if (IsPooling()) NoteShortfall(CountPooling());
        return nullptr;
    }

    void Clear() {
        for (const Handle<T>& copy : std::exchange(m_Pooling, {}))
            if (copy) copy->GetObject().Destroy();
    }

    int CountPooling() const { return static_cast<int>(m_Pooling.size()); }
    bool IsPooling() const { return !m_Pooling.empty(); }
    // The place of the copy handed out last.
    int IndexPool() const { return m_IndexPool; }
    void SetIndexPool(int index) { m_IndexPool = index; }

private:
    Handle<T> Take(int index) {
        Handle<T>& held = m_Pooling[index];
        if (T* copy = held.Get()) {
            copy->StartNewUse();
            held = copy;
        }
        return held;
    }

    static bool IsActive(const Handle<T>& copy) { return copy && copy->GetObject().IsActive(); }

    void NoteShortfall(int inUse) const {
        PoolShortfall& shortfall = PoolShortfalls()[m_Name];
        ++shortfall.times;
        shortfall.size = CountPooling();
        shortfall.mostInUse = std::max(shortfall.mostInUse, inUse);
    }

    std::vector<Handle<T>> m_Pooling;
    int m_IndexPool = 0;
    std::string m_Name;
};

}  // namespace loam
