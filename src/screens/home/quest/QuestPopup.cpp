/*
 * Builds a panel for every quest, whatever its tab, and switches tabs by showing and hiding
 * panels, so a tab change rebuilds nothing. The popup changes no quest itself: a claim goes out as
 * an event with a quest id or QuestKind::All, and the owner brings the new state through
 * RefreshQuestInfo.
 */
#include "screens/home/quest/QuestPopup.h"

#include <array>
#include <tuple>

#include "framework/ui/UIHelpers.h"
#include "framework/util/Extensions.h"

namespace loam {
namespace {

using QuestKind = DBMQuest::QuestKind;

// RefreshQuestInfo pairs tab button i with entry i, so the layout's tabs must keep this order.
constexpr std::array TabKinds{QuestKind::Daily, QuestKind::Weekly, QuestKind::Achievement};

// A kind without a tab goes with the achievements.
QuestKind TabKindOf(const DBMQuest& quest) {
    return quest.IsDaily() || quest.IsWeekly() ? quest.questKind() : QuestKind::Achievement;
}

// Compared from left to right, so state outranks sort_no: within a kind, a claimable quest with
// sort_no 9 stands before an unachieved one with sort_no 1. The id settles ties.
auto SortKey(const QuestInfo& info) {
    enum { SortCanGetReward, SortUnachieved, SortRewarded };
    const int state = info.CanGetReward() ? SortCanGetReward : info.IsUnachieved() ? SortUnachieved : SortRewarded;
    return std::tuple(info.mQuest->quest_kind, state, info.mQuest->sort_no, info.mQuest->quest_id);
}

// A kind missing from the map counts as no rewards.
bool HasReward(const QuestPopup::AchievedList& achievedList, QuestKind kind) {
    const auto found = achievedList.find(kind);
    return found != achievedList.end() && found->second > 0;
}

}  // namespace

LOAM_REGISTER(QuestPopup);

void QuestPopup::Created() {
    UIBasePopup::Created();
    SetupClose(*this, btnClose, pnlClickable);
    tabQuestKind->onSelect.Add(*this, [this](UITabGroup&, int index) {
        SelectKindQuestInfo(index);
        scrQuest->ScrollToTop();
    });
    btnBulkEarn->onClick.Add(*this, [this] {
        for (QuestPanel* panel : m_QuestPanels) panel->DisableEarnButton();
        onEarnRewardsByKind(QuestKind::All);
    });
}

void QuestPopup::ShowQuest(UIView* parent, const std::vector<QuestInfo>& questInfos, const AchievedList& achievedList,
                           Action onClose) {
    ShowModal(parent, std::move(onClose));
    RefreshQuestInfo(questInfos, achievedList);
    // With rewards only under Weekly this gives index 1; with none at all the first tab opens.
    const auto first = std::ranges::find_if(TabKinds, [&](QuestKind kind) { return HasReward(achievedList, kind); });
    tabQuestKind->SelectTab(first == TabKinds.end() ? 0 : static_cast<int>(first - TabKinds.begin()), false);
}

void QuestPopup::RefreshQuestInfo(const std::vector<QuestInfo>& questInfos, const AchievedList& achievedList) {
    RemovePanels(m_QuestPanels);
    for (const QuestInfo& info : SortedBy(questInfos, SortKey)) {
        QuestPanel& panel = AddPanel(*pnlQuestBase, m_QuestPanels);
        panel.SetQuestInfo(info);
        panel.onClickGetReward.Add(*this, [this](const QuestInfo& quest) { onEarnReward(quest.mQuest->quest_id); });
        // Passes the event by reference rather than as a copy, so handlers added to onShowHint
        // later are reached too.
        panel.onShowInfoHint.Add(*this, std::cref(onShowHint));
    }

    bool hasAnyReward = false;
    for (size_t i = 0; i < TabKinds.size(); ++i) {
        const bool hasReward = HasReward(achievedList, TabKinds[i]);
        dynamic_cast<NoticeTabButton&>(*tabQuestKind->TabButtons().at(i)).SetNoticeVisible(hasReward);
        hasAnyReward |= hasReward;
    }
    btnBulkEarn->SetInteractable(hasAnyReward);
    // The panels are new, so the remembered tab must be applied again to hide those of the other
    // kinds.
    SelectKindQuestInfo(m_SelectedKindIndex);
}

void QuestPopup::SelectKindQuestInfo(int tabIndex) {
    m_SelectedKindIndex = tabIndex;
    for (QuestPanel* panel : m_QuestPanels)
        panel->SetVisible(TabKindOf(*panel->questInfo().mQuest) == TabKinds.at(tabIndex));
}

}  // namespace loam
