// The daily, weekly and lasting quests, each kind on its tab with the claimable ones first and the claimed ones last.
// It opens on the first tab that has something to claim.
#pragma once

#include <map>

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UITabGroup.h"
#include "screens/home/quest/QuestPanel.h"

namespace loam {

class QuestPopup : public UIBasePopup {
public:
    using QuestKind = DBMQuest::QuestKind;
    // How many rewards of each kind wait.
    using AchievedList = std::map<QuestKind, int>;

    void ShowQuest(UIView* parent, const std::vector<QuestInfo>& questInfos, const AchievedList& achievedList,
                   Action onClose = {});
    // Keeps the tab, and where it is scrolled to.
    void RefreshQuestInfo(const std::vector<QuestInfo>& questInfos, const AchievedList& achievedList);

    Event<int> onEarnReward;
    Event<QuestKind> onEarnRewardsByKind;
    Event<const Vec3&, const std::string&> onShowHint;

    LOAM_FIELDS(UIBasePopup, btnClose, pnlClickable, tabQuestKind, scrQuest, pnlQuestBase, btnBulkEarn)

protected:
    void Created() override;

private:
    void SelectKindQuestInfo(int tabIndex);

    Handle<UISoundButton> btnClose, btnBulkEarn;
    Handle<UIClickablePanel> pnlClickable;
    Handle<UITabGroup> tabQuestKind;
    Handle<UIScrollRect> scrQuest;
    Handle<QuestPanel> pnlQuestBase;

    // Of all three tabs.
    std::vector<Handle<QuestPanel>> m_QuestPanels;
    int m_SelectedKindIndex = 0;
};

}  // namespace loam
