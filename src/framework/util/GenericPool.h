// A fixed ring of inactive copies of one template. Get() hands out the next copy even when it is still in use, so size
// the ring for the busiest moment. Whoever takes a copy activates and deactivates it. The copies die with their parent.
#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/scene/Object.h"

namespace loam {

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

    // The first call gives the second copy. An empty pool throws std::out_of_range.
    Handle<T> Get() {
        if (!IsPooling()) throw std::out_of_range("cannot draw from an empty pool");
        m_IndexPool = (m_IndexPool + 1) % CountPooling();
        return m_Pooling.at(m_IndexPool);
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
    std::vector<Handle<T>> m_Pooling;
    int m_IndexPool = 0;
};

}  // namespace loam
