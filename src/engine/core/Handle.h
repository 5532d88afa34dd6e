// Weak references. A Handle reads as null from the moment its target is destroyed, or its target starts a new use,
// so it may be kept in members and callbacks for any length of time. Main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace loam {

// A view of whether something still lives. Copies share the answer.
class Life {
public:
    Life() = default;
    Life(const Life& other) : m_Block(other.m_Block) {
        if (m_Block) ++m_Block->users;
    }
    Life(Life&& other) noexcept : m_Block(std::exchange(other.m_Block, nullptr)) {}
    Life& operator=(Life other) noexcept {
        std::swap(m_Block, other.m_Block);
        return *this;
    }
    ~Life() {
        if (m_Block) Release();
    }

    static Life Begin();
    void End() {
        if (m_Block) m_Block->alive = false;
    }
    bool IsAlive() const { return m_Block && m_Block->alive; }
    // Counts the uses of what lives. A handle keeps the generation that it was taken in.
    std::uint32_t Generation() const { return m_Block ? m_Block->generation : 0; }
    void NextGeneration() {
        if (m_Block) ++m_Block->generation;
    }
    bool operator==(const Life&) const = default;

private:
    struct Block {
        int users = 1;
        std::uint32_t generation = 0;
        bool alive = true;
    };
    void Release();

    Block* m_Block = nullptr;
};

// Base of everything that can be the target of a Handle or the owner of a routine, tween or subscription.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { m_Life.End(); }

    const Life& GetLife() const { return m_Life; }
    bool IsDestroyed() const { return !m_Life.IsAlive(); }
    // Handles taken before now read as null, as if this had been destroyed and made again, which suits a copy that a
    // pool hands out anew. What it owns goes on: routines, tweens, subscriptions and callbacks bound to it.
    void StartNewUse() { m_Life.NextGeneration(); }

protected:
    void EndLife() { m_Life.End(); }

private:
    Life m_Life = Life::Begin();
};

[[noreturn]] void ThrowNullHandle();

// Converts to and from T* freely. It belongs to the generation, or use, of its target that it was taken in. Following
// a null handle with -> or * throws.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
        : m_Target(target), m_Life(target ? target->GetLife() : Life()), m_Generation(m_Life.Generation()) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return IsValid() ? m_Target : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const {
        if (!IsValid()) ThrowNullHandle();
        return *m_Target;
    }
    T* operator->() const { return &**this; }

private:
    bool IsValid() const { return m_Life.IsAlive() && m_Life.Generation() == m_Generation; }

    T* m_Target = nullptr;
    Life m_Life;
    std::uint32_t m_Generation = 0;
};

// A callback that does nothing once its owner is gone. Use it for every callback handed to something that may
// outlive the caller.
template <class F>
auto Bind(const Tracked& owner, F callback) {
    return [life = owner.GetLife(), callback = std::move(callback)](auto&&... args) mutable {
        if (life.IsAlive()) callback(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace loam
