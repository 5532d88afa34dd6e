// The common button, which sounds and wobbles, and its small variations.
#pragma once

#include "framework/core/AppAudio.h"
#include "framework/ui/GaugePanel.h"
#include "framework/ui/UIButton.h"

namespace loam {

// Gives a button a second line that can be hidden.
template <class Button>
class WithSubCaption : public Button {
public:
    Label* SubCaption() const { return m_SubCaption; }
    bool IsVisbleSubCaption() const { return m_SubCaption && m_SubCaption->IsActiveAndEnabled(); }
    void SetVisbleSubCaption(bool isVisible) {
        if (m_SubCaption) m_SubCaption->GetObject().SetActive(isVisible);
    }

    LOAM_FIELDS(Button, m_SubCaption)

protected:
    Handle<Label> m_SubCaption;
};

// Gives a button a notice badge, whose image is switched on and off.
template <class Button>
class WithNotice : public Button {
public:
    Image* NoticeIcon() const { return m_NoticeIcon; }
    bool IsNoticeVisible() const { return m_NoticeIcon && m_NoticeIcon->IsEnabled(); }
    void SetNoticeVisible(bool isVisible) {
        if (m_NoticeIcon) m_NoticeIcon->SetEnabled(isVisible);
    }
    void ShowNoticeIcon() { SetNoticeVisible(true); }
    void HideNoticeIcon() { SetNoticeVisible(false); }

    LOAM_FIELDS(Button, m_NoticeIcon)

private:
    Handle<Image> m_NoticeIcon;
};

class UISoundButton : public WithSubCaption<UIButton> {
public:
    void OnPointerClick(PointerEvent& event) override;

    LOAM_FIELDS(WithSubCaption, m_SoundClick, m_SoundFocus)

protected:
    void ChangeFocus(bool isFocused) override;
    void StartBlink() override;
    void UpdateBlink() override;
    void EndBlink() override;

private:
    AppRes::Sound m_SoundClick = AppRes::Sound::Decide;
    AppRes::Sound m_SoundFocus = AppRes::Sound::Focus;
    Vec3 m_SizeBackup{1};
    float m_BlinkFrame = 0;
};

class NoticeButton : public WithNotice<UISoundButton> {};

// With a second text, such as a price.
class UILabelButton : public UISoundButton {
public:
    Label* GetLabel() const { return m_Label; }

    LOAM_FIELDS(UISoundButton, m_Label)

protected:
    Handle<Label> m_Label;
};

// One choice of a list, with a mark on the chosen one.
class SelectIndexButton : public UISoundButton {
public:
    int TagIndex() const { return m_TagIndex; }
    void SetTagIndex(int index) { m_TagIndex = index; }
    bool IsSelected() const { return m_IsSelected; }
    void SetSelected(bool isSelected);

    LOAM_FIELDS(UISoundButton, imgSelect, m_TagIndex, m_IsSelected)

protected:
    void Started() override;

private:
    Handle<Image> imgSelect;
    int m_TagIndex = 0;
    bool m_IsSelected = false;
};

// Fills a gauge while a press turns into a hold.
class KeepdownButton : public UISoundButton {
public:
    LOAM_FIELDS(UISoundButton, pnlKeepdownGauge)

protected:
    void Started() override;
    void OnKeepDownPrepare() override { ShowGauge(true); }
    void OnKeepDownWait(float t) override;
    void OnKeepDownStart() override;
    void OnKeepDownEnded() override;

private:
    void ShowGauge(bool isVisible);

    Handle<FillGaugePanel> pnlKeepdownGauge;
    Tween m_HideGauge;
};

}  // namespace loam
