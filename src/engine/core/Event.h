// A multicast callback. Every subscription names its owner and ends with it. Raising calls a copy of the list in
// subscription order, so handlers may subscribe, unsubscribe or destroy the sender.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Handle.h"

namespace loam {

using Action = std::function<void()>;

template <class... Args>
class Event {
public:
    // The handler takes all of the event's arguments, or none.
    template <class F>
    void Add(const Tracked& owner, F handler) {
        std::erase_if(m_Entries, [](const Entry& entry) { return !entry.owner.IsAlive(); });
        if constexpr (std::is_invocable_v<F&, Args...>)
            m_Entries.push_back({owner.GetLife(), std::make_shared<Handler>(std::move(handler))});
        else
            Add(owner, [handler = std::move(handler)](Args...) mutable { handler(); });
    }

    // Replaces every earlier handler.
    template <class F>
    void Set(const Tracked& owner, F handler) {
        Clear();
        Add(owner, std::move(handler));
    }

    void Remove(const Tracked& owner) {
        std::erase_if(m_Entries, [&](const Entry& entry) { return entry.owner == owner.GetLife(); });
    }
    void Clear() { m_Entries.clear(); }

    // Whether anyone is listening.
    explicit operator bool() const {
        return std::any_of(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return e.owner.IsAlive(); });
    }

    void operator()(Args... args) const {
        for (const Entry& entry : std::vector(m_Entries))
            if (entry.owner.IsAlive()) Guarded([&] { (*entry.handler)(args...); });
    }

private:
    using Handler = std::function<void(Args...)>;
    struct Entry {
        Life owner;
        // Shared with the copy of the list that is being called, so that a handler keeps its state.
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> m_Entries;
};

}  // namespace loam
