// The banner that slides in at the top and shows notices one after another, in unscaled time. Important ones overtake
// those that wait, but never cut the one on screen. It is idle while its object is inactive.
#pragma once

#include <deque>

#include "framework/ui/UICaptionLabelPanel.h"

namespace loam {

struct NoticeInfo {
    enum class NoticeType { Normal, Impotant, MostImpotant };

    NoticeType noticeType = NoticeType::Normal;
    std::string message;
};

// Its object hangs from the top of the screen, or of the NoticeShelf it stands on, and has an AlphaGroup. Where shown
// controls stand in its row, it narrows to the widest stretch between them, so that it covers none; where that stretch
// is too narrow to read, or the notice grows in it down over another control, it keeps its whole width.
class NoticePanel : public UICaptionLabelPanel {
public:
    void PushNotice(NoticeInfo notice);
    using UICaptionLabelPanel::Show;
    void Show(std::string message, const Sprite* icon);
    // Sizes and places the object across the row where it shows, keeping clear of the controls there; done before it
    // slides in, and again by its shelf when that moves it to another row. Its height on the screen stays as it is.
    void FitRow();

    LOAM_FIELDS(UICaptionLabelPanel, m_YTopNoticePanel)

private:
    void ShowNext();
    void KeepClearOfControls();

    float m_YTopNoticePanel = -32;
    // The authored width and x, taken when first shown.
    float m_FullWidth = 0, m_FullX = 0;
    std::deque<NoticeInfo> m_NormalNotices, m_ImpotantNotices;
    Tween m_Banner;
};

}  // namespace loam
