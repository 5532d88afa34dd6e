#include "framework/ui/NoticePanel.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "framework/core/ResManager.h"
#include "framework/ui/NoticeShelf.h"
#include "framework/ui/UIClickable.h"

namespace loam {
namespace {

constexpr std::string_view KeySysIconInfo = "uico_info", KeySysIconAlert = "uico_alert";
constexpr float TimeFadeNotice = 0.2f, TimeKeepNotice = 2, TimeKeepMostImpotant = 3;
// The least width that still reads a notice, and the room left beside a control. A narrowed banner may wrap its notice
// onto one line more than at its whole width, or two.
constexpr float MinClearWidth = 400, ControlMargin = 8;
constexpr size_t MostNarrowedLines = 2;

bool IsWithin(const Object* object, const Object& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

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
    FitRow();
    const auto setAlpha = [&object](float alpha) {
        if (auto* group = object.Get<AlphaGroup>()) group->SetAlpha(alpha);
    };
    // The slides move it up and down only, so that a width and x measured again while it shows hold. Hidden, it stands
    // just above its row at the height that it has then.
    const auto hiddenY = [this, &object] { return -(m_YTopNoticePanel + object.Size().y); };
    const auto slide = [this, &object](auto to) {
        return MakeTween(*this, TimeFadeNotice, [&object, to] {
            return [&object, to = to(), from = object.AnchoredPosition().y](float t) {
                object.SetAnchoredPosition({object.AnchoredPosition().x, t == 1 ? to : Lerp(from, to, t)});
            };
        });
    };
    object.SetAnchoredPosition({object.AnchoredPosition().x, hiddenY()});
    setAlpha(0);

    const bool isLong = notice.noticeType == NoticeInfo::NoticeType::MostImpotant;
    m_Banner.Kill();
    m_Banner = Sequence(*this)
                   .Append(TweenValue(*this, 0.f, 1.f, TimeFadeNotice, setAlpha))
                   .Join(slide([this] { return m_YTopNoticePanel; }))
                   .AppendInterval(isLong ? TimeKeepMostImpotant : TimeKeepNotice)
                   .Append(TweenValue(*this, 1.f, 0.f, TimeFadeNotice, setAlpha).SetEase(Ease::InQuad))
                   .Join(slide(hiddenY))
                   .Unscaled()
                   .OnComplete([this] { ShowNext(); });
}

void NoticePanel::FitRow() {
    Object& object = GetObject();
    const float y = object.AnchoredPosition().y;
    KeepClearOfControls();
    object.SetAnchoredPosition({object.AnchoredPosition().x, y});
}

void NoticePanel::KeepClearOfControls() {
    Object& object = GetObject();
    if (m_FullWidth <= 0) {
        m_FullWidth = object.Size().x;
        m_FullX = object.AnchoredPosition().x;
    }
    const auto lines = [this, &object] {
        Layout::Rebuild(object);
        return GetLabel() ? GetLabel()->Lines().size() : 0;
    };
    object.SetSize({m_FullWidth, object.Size().y});
    object.SetAnchoredPosition({m_FullX, m_YTopNoticePanel});
    const size_t fullLines = lines();
    if (auto* shelf = object.GetInParents<NoticeShelf>()) shelf->Place(-m_YTopNoticePanel, object.Size().y);
    const Rect row = object.WorldRect();

    // The stretches of the row that shown controls take. A control as wide as half the banner is a panel or a
    // backdrop that takes taps, not a button in the row.
    const auto taken = [&object, width = row.size.x](const Rect& place) {
        std::vector<std::pair<float, float>> stretches;
        for (const Canvas* canvas : Canvas::Active())
            for (const UIClickable* control : canvas->GetObject().GetAllInChildren<UIClickable>()) {
                if (!control->IsActiveAndEnabled() || IsWithin(&control->GetObject(), object)) continue;
                const Rect rect = control->GetObject().WorldRect();
                const Rect overlap = rect.Intersect(place);
                if (overlap.size.x > 0 && overlap.size.y > 0 && rect.size.x < width / 2)
                    stretches.emplace_back(rect.min.x - ControlMargin, rect.Max().x + ControlMargin);
            }
        return stretches;
    };
    std::vector<std::pair<float, float>> stretches = taken(row);
    if (stretches.empty()) return;

    std::ranges::sort(stretches);
    float from = row.min.x, bestFrom = 0, bestTo = 0;
    for (const auto& [low, high] : stretches) {
        if (low - from > bestTo - bestFrom) std::tie(bestFrom, bestTo) = std::pair(from, low);
        from = std::max(from, high);
    }
    if (row.Max().x - from > bestTo - bestFrom) std::tie(bestFrom, bestTo) = std::pair(from, row.Max().x);
    if (bestTo - bestFrom < MinClearWidth) return;

    // The pivot's share of the width stays put as the width changes.
    const float width = bestTo - bestFrom, pivotX = object.Pivot().x;
    object.SetSize({width, object.Size().y});
    object.SetAnchoredPosition(
        {m_FullX + (bestFrom + pivotX * width) - (row.min.x + pivotX * row.size.x), m_YTopNoticePanel});
    // Narrowed, the notice may take more lines and reach down below its row; where it would cover a control or a text
    // there, or take too many lines to read at a glance, it keeps its whole width.
    const size_t narrowedLines = lines();
    const Rect narrowed = object.WorldRect();
    const Rect below{narrowed.min, {narrowed.size.x, row.min.y - narrowed.min.y}};
    const auto coversText = [&object, &below] {
        if (below.size.y <= 0) return false;
        for (const Canvas* canvas : Canvas::Active())
            for (const Label* text : canvas->GetObject().GetAllInChildren<Label>()) {
                if (!text->IsActiveAndEnabled() || text->Text().empty() || IsWithin(&text->GetObject(), object))
                    continue;
                const Rect overlap = text->GetObject().WorldRect().Intersect(below);
                if (overlap.size.x > 0 && overlap.size.y > 0) return true;
            }
        return false;
    };
    if (narrowedLines <= std::max(fullLines, MostNarrowedLines) ||
        (narrowedLines == fullLines + 1 && (below.size.y <= 0 || taken(below).empty()) && !coversText()))
        return;
    object.SetSize({m_FullWidth, object.Size().y});
    object.SetAnchoredPosition({m_FullX, m_YTopNoticePanel});
    Layout::Rebuild(object);
}

}  // namespace loam
