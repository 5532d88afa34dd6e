#include "framework/ui/NoticePanel.h"

#include "framework/core/ResManager.h"

namespace loam {
namespace {

constexpr std::string_view KeySysIconInfo = "uico_info", KeySysIconAlert = "uico_alert";
constexpr float TimeFadeNotice = 0.2f, TimeKeepNotice = 2, TimeKeepMostImpotant = 3;

bool IsImportant(const NoticeInfo& notice) {
    using enum NoticeInfo::NoticeType;
    return notice.noticeType == Impotant || notice.noticeType == MostImpotant;
}

}  // namespace

LOAM_REGISTER(NoticePanel);

void NoticePanel::PushNotice(NoticeInfo notice) {
    auto& queue = IsImportant(notice) ? m_ImpotantNotices : m_NormalNotices;
    queue.push_back(std::move(notice));
    if (!IsVisible()) ShowNext();
}

void NoticePanel::Show(std::string message, const Sprite* icon) {
    SetLabel(std::move(message));
    SetIcon(icon);
    Show();
}

void NoticePanel::ShowNext() {
    Hide();
    auto& queue = m_ImpotantNotices.empty() ? m_NormalNotices : m_ImpotantNotices;
    if (queue.empty()) return;
    const NoticeInfo notice = std::move(queue.front());
    queue.pop_front();

    Show(notice.message, ResManager::Instance().GetSysImage(IsImportant(notice) ? KeySysIconAlert : KeySysIconInfo));
    Object& object = GetObject();
    object.BringToFront();
    const Vec2 shown(object.AnchoredPosition().x, m_YTopNoticePanel);
    const Vec2 hidden(shown.x, -(m_YTopNoticePanel + object.Size().y));
    const auto setAlpha = [&object](float alpha) {
        if (auto* group = object.Get<AlphaGroup>()) group->SetAlpha(alpha);
    };
    object.SetAnchoredPosition(hidden);
    setAlpha(0);

    const bool isLong = notice.noticeType == NoticeInfo::NoticeType::MostImpotant;
    m_Banner.Kill();
    m_Banner = Sequence(*this)
                   .Append(TweenValue(*this, 0.f, 1.f, TimeFadeNotice, setAlpha))
                   .Join(TweenAnchoredPosition(object, shown, TimeFadeNotice))
                   .AppendInterval(isLong ? TimeKeepMostImpotant : TimeKeepNotice)
                   .Append(TweenValue(*this, 1.f, 0.f, TimeFadeNotice, setAlpha).SetEase(Ease::InQuad))
                   .Join(TweenAnchoredPosition(object, hidden, TimeFadeNotice))
                   .Unscaled()
                   .OnComplete([this] { ShowNext(); });
}

}  // namespace loam
