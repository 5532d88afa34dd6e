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

// Its object hangs from the top of the screen, and has an AlphaGroup.
class NoticePanel : public UICaptionLabelPanel {
public:
    void PushNotice(NoticeInfo notice);
    using UICaptionLabelPanel::Show;
    void Show(std::string message, const Sprite* icon);

    LOAM_FIELDS(UICaptionLabelPanel, m_YTopNoticePanel)

private:
    void ShowNext();

    float m_YTopNoticePanel = -32;
    std::deque<NoticeInfo> m_NormalNotices, m_ImpotantNotices;
    Tween m_Banner;
};

}  // namespace loam
