// An icon, a caption and a label, any of which may be missing. The label can count from one number to another in
// unscaled time; a format is a text with {0} for the number.
#pragma once

#include <cstdint>

#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIPanel.h"

namespace loam {

class UICaptionLabelPanel : public UIPanel {
public:
    Image* Icon() const { return m_Icon; }
    Label* Caption() const { return m_Caption; }
    Label* GetLabel() const { return m_Label; }

    // An empty text or a null sprite hides the part.
    void SetCaption(std::string text);
    void SetLabel(std::string text);
    void SetIcon(const Sprite* sprite);
    // Leaves the icon alone when there is no sprite.
    void SetCaptionLabel(std::string caption, std::string label, const Sprite* sprite = nullptr);

    std::int64_t NowNumber() const { return m_NowNumber; }
    void SetNumber(std::string_view format, std::int64_t number);
    // Shows the number at once, in place of a running count.
    void SetCountLabel(std::string_view format, std::int64_t number);
    void SetCountLabel(std::string format, std::int64_t end, float time, Action onComplete);
    void SetCountLabel(std::string format, std::int64_t start, std::int64_t end, float time, Action onComplete);
    // The count, paused; an empty tween when there is no label.
    Tween GetSequenceCountLabel(std::string format, std::int64_t start, std::int64_t end, float time,
                                Action onComplete = {});
    bool IsCounting() const { return m_Count.IsPlaying(); }
    void SkipCountup();

    LOAM_FIELDS(UIPanel, m_Icon, m_Caption, m_Label)

protected:
    Handle<Image> m_Icon;
    Handle<Label> m_Caption, m_Label;

private:
    Tween m_Count;
    std::int64_t m_NowNumber = 0;
};

}  // namespace loam
