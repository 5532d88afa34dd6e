/*
 * Pages through its own copy of the caller's calendars and plays the stamp on today's panel.
 * SetPageInfo makes every page change: it clamps the index, rebuilds the day panels and sets the
 * buttons. ShowEffect has to come after it, because it searches the panels just built. On a first
 * visit, the lock that ShowEffect takes is given back when its sequence completes.
 */
#include "screens/home/bonus/LoginBonusPopup.h"

#include "framework/core/AppText.h"
#include "framework/ui/UIHelpers.h"

namespace loam {

LOAM_REGISTER(LoginBonusPopup);

void LoginBonusPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
    btnPrev->onClick.Add(*this, [this] { SetPageInfo(m_BonusPage - 1); });
    btnNext->onClick.Add(*this, [this] { ShowNextPage(); });
    btnShowNext->onClick.Add(*this, [this] { ShowNextPage(); });
}

void LoginBonusPopup::ShowBonus(UIView* parent, const std::vector<LoginBonusInfo>& bonusInfos, Action onClose,
                                bool isTodayFirst) {
    if (bonusInfos.empty()) {
        if (onClose) onClose();
        return;
    }
    ShowModal(parent, std::move(onClose));
    m_BonusInfos = bonusInfos;
    m_IsTodayFirst = isTodayFirst;
    SetPageInfo(0);
    ShowEffect();
}

void LoginBonusPopup::ShowTodayFirst(UIView* parent, const std::vector<LoginBonusInfo>& bonusInfos,
                                     OnShowRewards onShowRewards, Action onClose) {
    // Stored before ShowBonus, which already starts the first page's stamp.
    m_OnShowAllRewards = std::move(onShowRewards);
    ShowBonus(parent, bonusInfos, std::move(onClose), true);
}

// The show transition ends, and unlocks, before the stamp does.
void LoginBonusPopup::OnShowed() {
    if (m_SeqEarn.IsActive()) Lock();
    UIBasePopup::OnShowed();
}

void LoginBonusPopup::SetPageInfo(int page) {
    const int pageCount = static_cast<int>(m_BonusInfos.size());
    // ShowBonus turns an empty list away, so the upper bound is at least 0, as std::clamp needs.
    // With 3 calendars, page 3 becomes 2.
    m_BonusPage = std::clamp(page, 0, pageCount - 1);
    const LoginBonusInfo& info = m_BonusInfos[m_BonusPage];
    lblCaption->SetText(AppText::GetStr(info.bonus->name_key));

    RemovePanels(m_DetailPanels);
    int day = 0;
    for (const auto& detail : info.details) {
        // Details of one day share a panel only when they follow each other: days 1, 1, 2 make two
        // panels, the first with both bonuses. The check for no panels covers a first detail whose
        // day equals the starting 0.
        if (std::exchange(day, detail->login_day) == detail->login_day && !m_DetailPanels.empty()) {
            m_DetailPanels.back()->AppendBonus(*detail);
            continue;
        }
        LoginBonusDetailPanel& panel = AddPanel(*pnlBonusDetailBase, m_DetailPanels);
        panel.SetBonusData(*detail, info.today);
        panel.onShowInfo.Add(*this, std::cref(onShowInfo));
    }
    scrBonus->ScrollToBottom();

    const bool hasNext = m_BonusPage < pageCount - 1;
    btnNext->SetInteractable(hasNext);
    btnPrev->SetInteractable(m_BonusPage > 0);
    // Exactly one of the two buttons shows. On a first visit with 3 calendars, pages 0 and 1 offer
    // the next page and only page 2 can be closed.
    btnShowNext->SetVisible(m_IsTodayFirst && hasNext);
    btnClose->SetVisible(!btnShowNext->IsVisible());
    lblPage->SetText(AppRes::ToFormat(AppRes::Str::format_val_max, m_BonusPage + 1, pageCount));
    selectorLoginBonus->SetActive(!m_IsTodayFirst);
}

void LoginBonusPopup::ShowNextPage() {
    SetPageInfo(m_BonusPage + 1);
    ShowEffect();
}

// A first visit only ever moves forward, so each page is stamped once.
void LoginBonusPopup::ShowEffect() {
    const auto found = std::ranges::find_if(m_DetailPanels, [](const auto& panel) { return panel->IsToday(); });
    if (!m_IsTodayFirst || found == m_DetailPanels.end()) return;
    const Handle<LoginBonusDetailPanel>& today = *found;
    const auto stamp = [today] {
        today->ShowEffect();
        AppRes::Play(AppRes::Sound::Earn);
    };
    const auto finish = [this] {
        Unlock();
        // On a first visit a visible btnClose means the last page, so the callback waits for that
        // one.
        if (btnClose->IsVisible() && m_OnShowAllRewards) m_OnShowAllRewards(m_BonusInfos);
    };

    Lock();
    today->HideCheckMark();
    m_SeqEarn.Kill();
    // The stamp falls after 0.3 seconds and finish runs after 0.6.
    m_SeqEarn = Sequence(*this).AppendInterval(TimeEffect).AppendCallback(stamp).AppendInterval(TimeEffect);
    m_SeqEarn.Unscaled().OnComplete(finish);
}

}  // namespace loam
