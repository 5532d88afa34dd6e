// The banner that slides in at the top and shows notices one after another, in unscaled time, each for as long as a
// reader needs, a longer one longer. Important ones overtake those that wait, but never cut the one on screen. It is
// idle while its object is inactive.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "framework/ui/UICaptionLabelPanel.h"

namespace loam {

struct NoticeInfo {
    enum class NoticeType { Normal, Impotant, MostImpotant };

    NoticeType noticeType = NoticeType::Normal;
    std::string message;
};

// Its object hangs from the top of the screen, and has an AlphaGroup. Where it would lie over what a screen has asked
// it to keep clear of, such as a stage's result, it stands at the foot of the screen instead, if there is room there.
// Where shown controls stand in its row, it narrows to the widest stretch between them, so that it covers none; where
// that stretch is too narrow to read, it keeps its whole width.
class NoticePanel : public UICaptionLabelPanel {
public:
    void PushNotice(NoticeInfo notice);
    using UICaptionLabelPanel::Show;
    void Show(std::string message, const Sprite* icon);
    // Replaces the areas to keep clear of; one that has gone or is hidden counts for nothing.
    void KeepClearOf(std::vector<const Object*> areas);

    LOAM_FIELDS(UICaptionLabelPanel, m_YTopNoticePanel)

private:
    void ShowNext();
    // Sizes and places the object across its row, before it slides in.
    void KeepClearOfControls();
    // How far down the banner, shown at the top, must move to stand at the foot of the screen clear of the areas to
    // keep clear of; none when it lies over none of them at the top, or when it would lie over one at the foot as well.
    std::optional<float> DropToFoot() const;

    float m_YTopNoticePanel = -32;
    // The authored width and x, taken when first shown.
    float m_FullWidth = 0, m_FullX = 0;
    std::deque<NoticeInfo> m_NormalNotices, m_ImpotantNotices;
    Tween m_Banner;
    std::vector<Handle<const Object>> m_KeepClear;
};

}  // namespace loam
