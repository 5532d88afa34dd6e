// A screen or popup. It is locked while it moves and stays locked once hidden; a modal view keeps its parent locked
// until it has hidden. Transitions run in unscaled time, and their t falls from 1 to 0. A close callback runs once for
// each hide, and may show the view again.
//
// A view given a time to hold taps is tapped in runs, as a player reads through it. When its hide transition has ended
// it stays in place, unseen and locked, until no pointer has gone down for that time, or a second and a half at most,
// so that the taps of the run that come after it has faded fall on it and not on what lies under it.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/AppRes.h"
#include "framework/ui/UIReactor.h"

namespace loam {

class ILocale {
public:
    virtual void OnChangeLanguage(AppRes::Language language) = 0;

protected:
    ~ILocale() = default;
};

class UIView : public UIElement, public IUILocker {
public:
    static constexpr float TimeTransition = 0.2f;

    // A callback that takes the view, or nothing.
    struct OnViewEvent : std::function<void(UIView&)> {
        using function::function;
        OnViewEvent(std::invocable auto action) {
            if (Action call = std::move(action)) function::operator=([call](UIView&) { call(); });
        }
    };

    // A view was brought to the front or sent to the back.
    static Event<UIView&>& onChangeSibiling();
    // The view that has the focus now, and the other one of the change. Either may be null.
    static Event<UIView*, UIView*>& onChangeViewFocus();

    void Show(OnViewEvent onClose = {});
    void ShowModal(UIView* parent, OnViewEvent onClose = {});
    // `onClose` runs after the callback given to Show; at once when the view is hidden already.
    void Hide(Action onClose = {});
    void HideQuick();

    bool IsLocked() const override { return m_IsLocked; }
    void Lock() override;
    void Unlock() override;

    // The one on the view's own object, if any.
    UIReactionController* ReactionController() const { return GetObject().Get<UIReactionController>(); }
    UIView* ParentView() const { return m_ParentView; }
    bool IsModalShow() const { return m_ParentView; }
    bool IsFadeInNow() const { return m_ShowTransition.IsRunning(); }
    bool IsFadeOutNow() const { return m_IsHiding; }
    float WaitShowTransition() const { return m_WaitShowTransition; }
    float WaitHideTransition() const { return m_WaitHideTransition; }

    LOAM_FIELDS(UIElement, m_WaitShowTransition, m_WaitHideTransition)

protected:
    // Ends a running hide now. Show does so too; call it earlier when the old close callback reads members that the
    // new show is about to overwrite.
    void FinishHide();
    // One shown over this view that passes `counts`, when given.
    bool HasModalChild(const std::function<bool(const UIView&)>& counts = {}) const;

    // A modal child has hidden.
    virtual void OnUnlockModal() {}
    // The view is active and its transition is about to start.
    virtual void OnPrepare() {}
    virtual void OnShowTransition(float /*t*/) {}
    virtual void OnShowed() {}
    virtual void OnHideTransition(float /*t*/) {}
    virtual void OnHided() {}

    float m_WaitShowTransition = TimeTransition;
    float m_WaitHideTransition = TimeTransition;

private:
    Routine ShowTransition();
    Routine HideTransition(Action onClose);
    void OnEndHide();

    RoutineHandle m_ShowTransition, m_HideTransition;
    OnViewEvent m_OnViewClose;
    Handle<UIView> m_ParentView;
    std::vector<Handle<UIView>> m_ModalChildren;
    bool m_IsHiding = false;
    bool m_IsLocked = false;
};

// The base of the title, home and play screens.
class UIBaseView : public UIView, public ILocale {
public:
    void OnChangeLanguage(AppRes::Language) override {}
};

}  // namespace loam
