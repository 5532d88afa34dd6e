// Things that fade in a little too large and settle, then swell and shrink as they fade out.
#pragma once

#include "framework/ui/UIPanel.h"
#include "framework/ui/UIView.h"

namespace loam {

class UIBasePopup : public UIView, public ILocale {
public:
    // The one on the popup's own object, if any.
    AlphaGroup* CanvasGroup() const { return GetObject().Get<AlphaGroup>(); }
    void OnChangeLanguage(AppRes::Language) override {}

    // After every completed show.
    Event<> onShowedPopup;

protected:
    void Created() override;
    void OnShowTransition(float t) override;
    void OnShowed() override;
    void OnHideTransition(float t) override;
    virtual void OnEndShowTransition() {}

    void SetAlpha(float alpha);

private:
    Vec3 m_ScaleBackup{1};
};

// A panel that moves like a popup. It has no parent or close callback, and is unlocked again once hidden.
class UIPopupPanel : public UIAlphaPanel, public IUILocker {
public:
    void Show() override;
    void Hide() override;

    bool IsLocked() const override { return m_IsLocked; }
    void Lock() override;
    void Unlock() override;

    LOAM_FIELDS(UIAlphaPanel, m_WaitShowTransition, m_WaitHideTransition)

protected:
    void Created() override;

private:
    Routine Transition(bool isShow);

    float m_WaitShowTransition = UIView::TimeTransition;
    float m_WaitHideTransition = UIView::TimeTransition;
    Vec3 m_ScaleBackup{1};
    RoutineHandle m_Transition;
    bool m_IsLocked = false;
};

}  // namespace loam
