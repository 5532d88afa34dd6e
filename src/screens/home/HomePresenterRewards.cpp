// Claiming quests and time bonuses, and looking at the login calendars.
#include "gamestate/models/AppModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/RewardTimeModel.h"
#include "gamestate/services/AdModel.h"
#include "gamestate/services/KPILog.h"
#include "screens/common/GameData.h"
#include "screens/home/HomePresenter.h"
#include "screens/home/HomeView.h"
#include "screens/home/bonus/LoginBonusPopup.h"
#include "screens/home/bonus/RewardAdConfirmPopup.h"
#include "screens/home/bonus/RewardPopup.h"
#include "screens/home/quest/QuestPopup.h"

namespace loam {

// Turns the home's quest, login calendar and time bonus events into popups, and claims into saved
// rewards. A quest claim is granted by QuestModel, then saved and shown by OnEarnQuestRewards. A
// time bonus takes a plain route or an advert route in OnShowTimeBonus, and both grant through
// EarnTimeBonusReward. m_QuestInfos holds the list that the quest popup shows and is read again
// after a claim.
void HomePresenter::DescribeRewards(FieldList& fields) {
    LOAM_ADD_FIELDS(fields, questPopup, rewardAdConfirmPopup);
}

void HomePresenter::SetupRewardEvent() {
    homeView->onShowQuest.Add(*this, [this] { OnShowQuest(); });
    homeView->onShowLoginBonus.Add(*this, [this] { loginBonusPopup->ShowBonus(homeView, m_LoginBonus); });
    homeView->onShowTimeBonus.Add(*this, std::bind_front(&HomePresenter::OnShowTimeBonus, this));
    questPopup->onEarnReward.Add(*this, [this](int questId) {
        // A claim that yields no quest ends here; a single quest is wrapped in a list so that both
        // kinds of claim share one path.
        if (const auto quest = QuestModel::Instance().EarnReward(questId)) OnEarnQuestRewards({quest});
    });
    questPopup->onEarnRewardsByKind.Add(*this, [this](DBMQuest::QuestKind kind) {
        OnEarnQuestRewards(QuestModel::Instance().EarnRewardsByKind(kind));
    });
    SetupHint(*questPopup);
    SetupHint(*rewardPopup);
}

void HomePresenter::OnShowQuest() {
    QuestModel& quests = QuestModel::Instance();
    // Reading the list brings the counts up to date, so it comes first.
    m_QuestInfos = quests.GetQuestInfos();
    questPopup->ShowQuest(homeView, m_QuestInfos, quests.GetAchievedCounts(), [this, &quests] {
        if (quests.IsNeedResearch()) m_QuestInfos = quests.GetQuestInfos();
        RefreshHomeDatas();
    });
}

void HomePresenter::OnEarnQuestRewards(const RowList<DBMQuest>& claimed) {
    if (claimed.empty()) return;
    // Saved before the popup opens, so a game that is closed while the rewards are on show keeps
    // the claim.
    SaveGame();
    AppRes::Play(AppRes::Sound::Earn);
    std::vector<RewardInfo> rewards;
    for (const auto& quest : claimed) rewards.push_back(quest->ToRewardInfo());
    rewardPopup->ShowRewards(questPopup, rewards, [this] {
        m_QuestInfos = QuestModel::Instance().GetQuestInfos();
        questPopup->RefreshQuestInfo(m_QuestInfos, QuestModel::Instance().GetAchievedCounts());
        RefreshUserInfo();
    });
}

void HomePresenter::OnShowTimeBonus(const TimeBonusInfo& timeBonus) {
    const auto master = RewardTimeModel::Instance().GetMasterTimeBonus(timeBonus.mTimeBonus->time_bonus_id);
    if (!master) return;
    // Nothing has been granted yet on this route, so this one claim is the one that counts up.
    if (!master->UseAd() || !CanUseAdOffer()) return OnShowObtainTimeBonusReward(master, true);

    // Runs when the advert ends, and logs it whether or not the reward was earned.
    const auto onCloseAd = [this, master](bool isEarned) {
        if (isEarned) OnShowObtainTimeBonusReward(master, false);
        KPILog::LogEventRewardAd(KPILog::RewardAdType::TimeBonus);
    };
    // Both answers handled here grant a second time without counting up, since the first grant
    // below has already counted. Another answer adds nothing.
    const auto onAnswer = [this, master, onCloseAd](RewardAdConfirmPopup::DoneAction action) {
        if (action == RewardAdConfirmPopup::DoneAction::Earn)
            OnShowObtainTimeBonusReward(master, false);
        else if (action == RewardAdConfirmPopup::DoneAction::AdView)
            AdModel::Instance().ShowRewardedAd(AdModel::AdType::RewardedAd, Bind(*this, onCloseAd));
    };
    // Granted before the question is asked, so the player keeps it whatever the answer. For a
    // bonus of 50, this asks for 50 and a yes asks for 50 more.
    EarnTimeBonusReward(*master, true);
    AppRes::Play(AppRes::Sound::Earn);
    rewardAdConfirmPopup->ShowRewardExtend(homeView, master->ToRewardInfo(), AppModel::IsFreeAd(), onAnswer);
}

void HomePresenter::OnShowObtainTimeBonusReward(const RowPtr<DBMTimeBonus>& master, bool isCountUp) {
    AppRes::Play(AppRes::Sound::Earn);
    // Unlike a quest claim, the grant waits for the popup's callback.
    rewardPopup->ShowReward(homeView, master->ToRewardInfo(),
                            [this, master, isCountUp] { EarnTimeBonusReward(*master, isCountUp); });
}

void HomePresenter::EarnTimeBonusReward(const DBMTimeBonus& master, bool isCountUp) {
    RewardTimeModel& bonuses = RewardTimeModel::Instance();
    if (bonuses.EarnReward(master.time_bonus_id, master.ToRewardInfo(), isCountUp)) {
        SaveGame();
        RefreshHomeDatas();
    }
    // Runs even when the grant was refused, so the home shows the model's current next bonus
    // either way.
    homeView->SetTimeBonusInfo(bonuses.GetNextBonus(), CanUseAdOffer());
}

}  // namespace loam
