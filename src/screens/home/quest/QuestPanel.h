// One quest: its reward, and its progress or its claim button. A pressed claim button stays disabled.
#pragma once

#include "framework/ui/GaugePanel.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/info/QuestInfo.h"
#include "gamestate/ui/RewardPanel.h"

namespace loam {

class QuestPanel : public UIPanel {
public:
    const QuestInfo& questInfo() const { return m_QuestInfo; }
    void SetQuestInfo(const QuestInfo& questInfo);
    void DisableEarnButton() { btnEarn->SetInteractable(false); }

    Event<const QuestInfo&> onClickGetReward;
    // The whole description, after a tap on one that does not fit its box.
    Event<const Vec3&, const std::string&> onShowInfoHint;

    LOAM_FIELDS(UIPanel, lblQuestName, lblQuestInfo, pnlReward, btnEarn, pnlProgress, pnlQuestInfo, imgAchieved,
                imgEarned)

protected:
    void Started() override;

private:
    Handle<Label> lblQuestName, lblQuestInfo;
    Handle<RewardPanel> pnlReward;
    Handle<UISoundButton> btnEarn;
    Handle<GaugePanel> pnlProgress;
    Handle<UIClickablePanel> pnlQuestInfo;
    Handle<Image> imgAchieved, imgEarned;
    QuestInfo m_QuestInfo;
};

}  // namespace loam
