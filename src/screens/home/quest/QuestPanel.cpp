/*
 * Fills one quest's panel and passes its taps on as events. SetQuestInfo keeps the quest that the
 * claim event later carries.
 */
#include "screens/home/quest/QuestPanel.h"

namespace loam {

LOAM_REGISTER(QuestPanel);

void QuestPanel::Started() {
    btnEarn->onClick.Add(*this, [this] {
        DisableEarnButton();
        onClickGetReward(m_QuestInfo);
    });
    pnlQuestInfo->onClick.Add(*this, [this] {
        if (lblQuestInfo->IsOverflowing()) onShowInfoHint(pnlQuestInfo->GetObject().Position(), lblQuestInfo->Text());
    });
}

void QuestPanel::SetQuestInfo(const QuestInfo& questInfo) {
    m_QuestInfo = questInfo;
    // Unachieved shows the gauge and hides the button. Claimable shows an enabled button and
    // imgAchieved. With neither flag the reward is taken: the button stays visible but disabled,
    // and imgEarned is on.
    const bool isUnachieved = questInfo.IsUnachieved(), canGetReward = questInfo.CanGetReward();
    lblQuestName->SetText(questInfo.GetName());
    lblQuestInfo->SetText(questInfo.GetInfo());
    pnlReward->SetReward(questInfo.mQuest->ToRewardInfo());
    btnEarn->SetVisible(!isUnachieved);
    btnEarn->SetInteractable(canGetReward);
    pnlProgress->SetVisible(isUnachieved);
    pnlProgress->SetValueMax(questInfo.Count(), questInfo.mQuest->cond_count);
    imgAchieved->SetEnabled(canGetReward);
    imgEarned->SetEnabled(!isUnachieved && !canGetReward);
}

}  // namespace loam
