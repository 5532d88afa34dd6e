/*
 * Takes a view through showing and hiding, locked during both. Show starts a routine that unlocks
 * the view at its end. Hide, HideQuick and FinishHide lead to OnEndHide, which frees the parent,
 * hides the view and runs the close callback. ShowModal only links and locks the parent before it
 * calls Show.
 */
#include "framework/ui/UIView.h"

#include "engine/core/PerRun.h"
#include "framework/util/TimeEvent.h"

namespace loam {
namespace {

struct ViewEvents {
    Event<UIView&> onChangeSibiling;
    Event<UIView*, UIView*> onChangeViewFocus;
};

}  // namespace

LOAM_REGISTER(UIView);
LOAM_REGISTER(UIBaseView);

Event<UIView&>& UIView::onChangeSibiling() {
    return PerRun<ViewEvents>().onChangeSibiling;
}

Event<UIView*, UIView*>& UIView::onChangeViewFocus() {
    return PerRun<ViewEvents>().onChangeViewFocus;
}

void UIView::Show(OnViewEvent onClose) {
    // A running hide must end first, so that its close callback runs before it is replaced below.
    FinishHide();
    m_ShowTransition.Stop();
    m_OnViewClose = std::move(onClose);
    Lock();
    GetObject().BringToFront();
    onChangeSibiling()(*this);
    SetVisible(true);
    onChangeViewFocus()(this, m_ParentView);
    OnPrepare();
    // A listener or OnPrepare may have hidden the view again. A transition started then would
    // unlock it at its end.
    if (IsVisible() && !m_IsHiding) m_ShowTransition = StartRoutine(ShowTransition());
}

void UIView::ShowModal(UIView* parent, OnViewEvent onClose) {
    FinishHide();
    // OnEndHide unlocks only the current parent, so a former one has to be freed here.
    if (m_ParentView && m_ParentView != parent) m_ParentView->Unlock();
    m_ParentView = parent;
    if (parent) {
        // Removes dead entries and this view's earlier one, so a child shown repeatedly is listed
        // once.
        std::erase_if(parent->m_ModalChildren, [&](const UIView* child) { return !child || child == this; });
        parent->m_ModalChildren.push_back(this);
        parent->Lock();
    }
    Show(std::move(onClose));
}

void UIView::Hide(Action onClose) {
    if (IsVisible()) {
        m_ShowTransition.Stop();
        m_HideTransition.Stop();
        Lock();
        if (m_WaitHideTransition > 0 && GetObject().IsActiveInHierarchy()) {
            m_IsHiding = true;
            m_HideTransition = StartRoutine(HideTransition(std::move(onClose)));
            return;
        }
        OnEndHide();
    }
    if (onClose) onClose();
}

void UIView::HideQuick() {
    if (IsVisible()) OnEndHide();
}

void UIView::FinishHide() {
    if (m_IsHiding) OnEndHide();
}

void UIView::Lock() {
    if (UIReactionController* controller = ReactionController()) controller->Lock();
    m_IsLocked = true;
}

void UIView::Unlock() {
    if (UIReactionController* controller = ReactionController()) controller->Unlock();
    m_IsLocked = false;
}

Routine UIView::ShowTransition() {
    co_await TimeEvent::ToCountdownUnscale(m_WaitShowTransition, [this](float t) { OnShowTransition(t); });
    // Cleared first, so that IsFadeInNow is already false in OnShowed.
    m_ShowTransition = {};
    // A modal child opened during the transition keeps this view locked, and unlocks it when it
    // hides.
    if (!HasModalChild()) Unlock();
    OnShowed();
}

Routine UIView::HideTransition(Action onClose) {
    co_await TimeEvent::ToCountdownUnscale(m_WaitHideTransition, [this](float t) { OnHideTransition(t); });
    OnEndHide();
    if (onClose) onClose();
}

void UIView::OnEndHide() {
    // Any of the listeners below may show the view again, so all that belongs to this showing is taken first.
    m_IsHiding = false;
    m_HideTransition.Stop();
    // With the link cut, the parent's HasModalChild no longer counts this view, even while the
    // listeners run.
    const Handle<UIView> parent = std::exchange(m_ParentView, nullptr);
    const OnViewEvent onClose = m_OnViewClose;

    if (parent) parent->Unlock();
    SetVisible(false);
    GetObject().SendToBack();
    onChangeSibiling()(*this);
    onChangeViewFocus()(parent, this);
    if (parent) parent->OnUnlockModal();
    OnHided();
    if (onClose) onClose(*this);
}

bool UIView::HasModalChild(const std::function<bool(const UIView&)>& counts) const {
    return std::ranges::any_of(m_ModalChildren, [&](const UIView* child) {
        // Hidden children stay in the list, and some may have moved to another parent, so each is
        // checked afresh.
        return child && child->m_ParentView == this && child->IsVisible() && (!counts || counts(*child));
    });
}

}  // namespace loam
