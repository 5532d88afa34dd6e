/*
 * Fills the panel's caption, label and icon, and counts a number up or down in the label.
 * SetNumber notes the number it was given in m_NowNumber, including the steps of a running count,
 * so that a later count can go on from there. The counting overloads all end in
 * GetSequenceCountLabel, which builds the tween paused.
 */
#include "framework/ui/UICaptionLabelPanel.h"

#include "framework/util/FormatText.h"

namespace loam {
namespace {

void ShowText(Label* label, std::string text) {
    if (!label) return;
    // An empty text switches the label off, and the next text that is not empty switches it on
    // again.
    label->SetEnabled(!text.empty());
    label->SetText(std::move(text));
}

}  // namespace

LOAM_REGISTER(UICaptionLabelPanel);

void UICaptionLabelPanel::SetCaption(std::string text) {
    ShowText(m_Caption, std::move(text));
}

void UICaptionLabelPanel::SetLabel(std::string text) {
    ShowText(m_Label, std::move(text));
}

void UICaptionLabelPanel::SetIcon(const Sprite* sprite) {
    if (!m_Icon) return;
    m_Icon->SetSprite(sprite);
    m_Icon->SetEnabled(sprite);
}

void UICaptionLabelPanel::SetCaptionLabel(std::string caption, std::string label, const Sprite* sprite) {
    SetCaption(std::move(caption));
    SetLabel(std::move(label));
    // Without a sprite the icon stays as it is, whereas SetIcon would switch it off.
    if (m_Icon && sprite) m_Icon->SetSprite(sprite);
}

void UICaptionLabelPanel::SetNumber(std::string_view format, std::int64_t number) {
    if (m_Label) m_Label->SetText(FormatText(format, number));
    m_NowNumber = number;
}

void UICaptionLabelPanel::SetCountLabel(std::string_view format, std::int64_t number) {
    // A count still running would write over this number at its next step.
    m_Count.Kill();
    SetNumber(format, number);
}

void UICaptionLabelPanel::SetCountLabel(std::string format, std::int64_t end, float time, Action onComplete) {
    // Called with an end of 200 while a count stands at 40, it runs on from 40 to 200.
    SetCountLabel(std::move(format), m_NowNumber, end, time, std::move(onComplete));
}

void UICaptionLabelPanel::SetCountLabel(std::string format, std::int64_t start, std::int64_t end, float time,
                                        Action onComplete) {
    GetSequenceCountLabel(std::move(format), start, end, time, std::move(onComplete)).Play();
}

Tween UICaptionLabelPanel::GetSequenceCountLabel(std::string format, std::int64_t start, std::int64_t end, float time,
                                                 Action onComplete) {
    // Without a label there is no count, and onComplete is not kept or called.
    if (!m_Label) return {};
    SetCountLabel(format, start);
    const auto show = [this, format](std::int64_t number) { SetNumber(format, number); };
    m_Count = Sequence(*this).Append(TweenValue(*this, start, end, time, show).SetEase(Ease::Linear));
    m_Count.OnComplete([show, end, onComplete = std::move(onComplete)] {
        // The end is shown before the callback runs, so the callback finds m_NowNumber at its
        // final value.
        show(end);
        if (onComplete) onComplete();
    });
    return m_Count.Unscaled().Pause();
}

void UICaptionLabelPanel::SkipCountup() {
    if (IsCounting()) m_Count.Complete();
}

}  // namespace loam
