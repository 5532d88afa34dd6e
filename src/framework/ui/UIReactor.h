// The lock protocol, and the rule that only one control under a controller reacts at a time. Locks are flags, not
// counts: one Unlock undoes any number of Locks.
#pragma once

#include <vector>

#include "engine/scene/Object.h"

namespace loam {

class UIReactionController;

class IUILocker {
public:
    virtual bool IsLocked() const = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;

protected:
    ~IUILocker() = default;
};

// A component that is shown and hidden with its object.
class UIElement : public Component {
public:
    bool IsVisible() const { return GetObject().IsActive(); }
    void SetVisible(bool isVisible) { GetObject().SetActive(isVisible); }
};

// Reports to its authored controller, or else to the nearest one above it, and is locked with it from its first frame.
class UIReactor : public UIElement, public IUILocker {
public:
    UIReactionController* ReactionController() const;
    void SetReactionController(UIReactionController* controller);

    bool IsLocked() const override { return m_IsLocked; }
    // Both also switch the component, so a locked control hears no pointer.
    void Lock() override;
    void Unlock() override;

    virtual bool IsReactionNow() const { return m_IsReactionNow; }
    virtual bool CanReaction() const;
    // False when the reaction is refused.
    virtual bool StartReaction();
    virtual void EndReaction() { m_IsReactionNow = false; }

    LOAM_FIELDS(UIElement, m_ReactionController, m_Interactable)

protected:
    void Created() override;
    void Started() override;

    bool m_Interactable = true;
    bool m_IsLocked = false;

private:
    Handle<UIReactionController> m_ReactionController;
    bool m_IsReactionNow = false;
};

// Itself a reactor, so controllers nest. The one on a view's object stands alone unless it is given a controller.
class UIReactionController : public UIReactor {
public:
    // The nearest controller that serves the control, looking no further up than the control's view.
    static UIReactionController* Above(const Component& control);

    // A destroyed locker drops out by itself.
    template <class T>
    void AddLocker(T& locker) {
        AddLocker(locker, locker.GetLife());
    }
    void RemoveLocker(const IUILocker& locker);

    void Lock() override;
    void Unlock() override;
    bool IsReactionNow() const override;
    bool CanReaction() const override;
    // Grants the reaction unless another one is running.
    virtual bool SetReaction(UIReactor& reactor);

protected:
    // Whether a control below it that names no controller takes this one.
    virtual bool Serves(const Component&) const { return true; }

    Handle<UIReactor> m_LastReactor;

private:
    struct Entry {
        IUILocker* locker;
        Life life;
    };
    void AddLocker(IUILocker& locker, const Life& life);
    void ForEachLocker(void (IUILocker::*operation)());

    std::vector<Entry> m_LockList;
};

}  // namespace loam
