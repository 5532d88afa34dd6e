// How a stage ends: the continue, the grants of a victory or a failure, and the way home.
#include "battle/control/GameMaster.h"
#include "framework/core/AppManager.h"
#include "framework/core/SoundPlayer.h"
#include "framework/ui/popups/ConfigPopup.h"
#include "framework/ui/popups/ConfirmPopup.h"
#include "framework/ui/popups/HelpPopup.h"
#include "framework/ui/popups/HintPopup.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/InventoryModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/RewardTimeModel.h"
#include "gamestate/models/UserModel.h"
#include "gamestate/services/AdModel.h"
#include "gamestate/services/KPILog.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/common/GameData.h"
#include "screens/home/HomePresenter.h"
#include "screens/play/FailedPopup.h"
#include "screens/play/PlayPresenter.h"
#include "screens/play/PlayView.h"
#include "screens/play/ResultPopup.h"
#include "screens/play/SkillSelectPopup.h"

namespace loam {
namespace {

// Shared by the checks and the calls that show an ad, so that what is offered is what is then
// asked for.
constexpr auto RewardedAd = AdModel::AdType::RewardedAd;

// A failure is the result of no life.
ResultInfo MakeResult(const GameMaster& battle, float heroLife) {
    // The stars scale both experience and gold, and the members' shares are worked out from the
    // experience already scaled. Drop rewards go in unscaled; a failure is denied them later, in
    // EarnResultRewards.
    const int stars = ResultInfo::CalcStars(heroLife);
    const int exp = ResultInfo::CalcByStar(stars, battle.EarnExp());
    return {.HeroLife = heroLife,
            .CountStars = stars,
            .rewards = battle.DropRewards(),
            .memberResults = CharacterModel::Instance().CalcMemberExps(exp, CharacterModel::PercentSubMeberExp),
            .gold = ResultInfo::CalcByStar(stars, battle.DropGold()),
            .exp = exp};
}

void EarnExpAndGold(const ResultInfo& result) {
    for (const MemberResult& gain : result.memberResults)
        CharacterModel::Instance().AddExp(gain.member->CharacterUId(), gain.exp);
    InventoryModel::Instance().EarnGold(result.gold);
}

void EarnResultRewards(const ResultInfo& result) {
    EarnExpAndGold(result);
    // A failed stage still grants the experience and gold in its result, but none of the dropped
    // rewards.
    if (result.IsFailed()) return;
    for (const RewardInfo& reward : result.rewards) InventoryModel::Instance().EarnReward(reward);
}

// Items, gems and guards are not granted a second time.
void EarnExtendRewards(const ResultInfo& result) {
    // Repeats the experience and gold that FinishStage has already granted: a result of 100 gold
    // with a gold reward of 50 gave 150 at first and gives 150 again, 300 in all. It needs its own
    // save, since the one in FinishStage came before the result was shown.
    RewardTimeModel::Instance().UpsertRewardExTime();
    EarnExpAndGold(result);
    for (const RewardInfo& reward : result.rewards)
        if (reward.kind() == RewardInfo::Kind::Gold) InventoryModel::Instance().EarnReward(reward);
    SaveGame();
}

void FinishStage(int areaId, int stageNo, const ResultInfo& result) {
    EarnResultRewards(result);
    QuestModel::OnEndMission();
    // ClearStage stands first in its condition because it records the clear as well as answering.
    // Behind another test it would be skipped whenever that test failed, and the clear would be
    // lost.
    if (result.IsFailed()) {
        AreaModel::Instance().ReserveResetArea(areaId);
    } else if (AreaModel::Instance().ClearStage(areaId, stageNo, result.CountStars) &&
               AppModel::Instance().IsReviewable() && DBMArea::IsReviewableArea(areaId) &&
               AppManager::CanAskForReview()) {
        AppManager::PrepareReview();
        AppModel::Instance().ReserveReview();
    }
    // Saving comes last so that grants, quests, area progress and a reserved review are written
    // together.
    SaveGame();
}

}  // namespace

void PlayPresenter::OnHeroDying() {
    if (m_IsEnded) return;
    // This stop is popped by Continue. The paths that end in failure leave it in place.
    AppManager::PauseTimeScale();
    if (!Battle().CanContinue()) return OnFailedMission();

    const auto onAnswer = std::bind_front(&PlayPresenter::OnContinued, this);
    const int price = AppModel::Instance().ContinueGem();
    // Just one offer is made, the first that applies: free, then by ad, then for gems. With no ad
    // to show and too few gems for the price, the stage fails without a question.
    if (AppModel::IsFreeAd())
        continuePopup->ShowContinue(playView, onAnswer);
    else if (AdModel::Instance().CanUseAd(RewardedAd))
        continuePopup->ShowAdContinue(playView, onAnswer);
    else if (UserModel::Instance().CanConsumeGem(price))
        continuePopup->ShowGemContinue(playView, price, onAnswer);
    else
        OnFailedMission();
}

void PlayPresenter::OnContinued(ContinuePopup::DoneAction action) {
    // An answer that comes after the stage has ended must neither spend gems nor revive the
    // battle.
    if (m_IsEnded) return;
    switch (action) {
        case ContinuePopup::DoneAction::No: return OnFailedMission();
        case ContinuePopup::DoneAction::Yes: return Continue();
        case ContinuePopup::DoneAction::AdView: return ContinueByAd();
        case ContinuePopup::DoneAction::GemUse:
            UserModel::Instance().ConsumeGem(AppModel::Instance().ContinueGem());
            return Continue();
    }
}

void PlayPresenter::ContinueByAd() {
    // The time stopped in OnHeroDying stays stopped throughout the ad. Only an earned reward
    // unlocks the view and continues; closing the ad early is a defeat.
    const auto onCloseAd = [this](bool isEarned) {
        if (!isEarned) return OnFailedMission();
        playView->Unlock();
        Continue();
        KPILog::LogEventRewardAd(KPILog::RewardAdType::Continue);
    };
    // The view is locked only once an ad has really been started. If none starts, the stage fails
    // at once instead of waiting for a close that would not come.
    if (AdModel::Instance().ShowRewardedAd(RewardedAd, Bind(*this, onCloseAd)))
        playView->Lock();
    else
        OnFailedMission();
}

void PlayPresenter::Continue() {
    // Pops the one stop pushed by OnHeroDying, so this may be called only once for each death.
    AppManager::ResumeTimeScale();
    Battle().ContinueGame();
}

bool PlayPresenter::EndStage() {
    // The flag is set before anything is hidden, so callbacks set off by the hiding already find
    // the stage ended and do not restart time.
    if (std::exchange(m_IsEnded, true)) return false;
    for (UIView* view : std::initializer_list<UIView*>{configPopup, helpPopup, confirmPopup, hintPopup, continuePopup})
        view->HideQuick();
    // Not hidden like the others, because its close action would resume the battle.
    pauseMenu->SetVisible(false);
    skillSelectPopup->Hide();
    playView->HideTutorialMask();
    return true;
}

void PlayPresenter::OnFailedMission() {
    if (!EndStage()) return;
    Battle().FailGame();
    AppManager::PauseTimeScale();
    SoundPlayer::StopSound(SoundPlayer::Track::BGM);
    AppRes::Play(AppRes::Sound::JingleFaled);

    // Life is given as 0 rather than read from the battle, because a player who leaves through the
    // menu may have plenty left and must still get a failure.
    const ResultInfo result = MakeResult(Battle(), 0);
    // Granted and saved before the banner plays, so closing the game during it loses nothing. The
    // result is then copied into the callback, which runs after this method has returned.
    FinishStage(Battle().AreaId(), Battle().StageNo(), result);
    playView->PlayFailedDemo([this, result] { failedPopup->ShowFailedResult(playView, result, ReturnToHome); });
}

void PlayPresenter::OnCompleteMission() {
    if (EndStage()) playView->ShowSuccess(std::bind_front(&PlayPresenter::ShowVictoryResult, this));
}

void PlayPresenter::ShowVictoryResult(Action onNext) {
    AppRes::Play(AppRes::Sound::JingleVictory);
    // Time stops only now, after the banner has come in, so the battlefield keeps moving behind it
    // until the result opens.
    AppManager::PauseTimeScale();

    const GameMaster& battle = Battle();
    const ResultInfo result = MakeResult(battle, battle.HeroLife());
    // Must come before FinishStage, whose save then includes the quest progress.
    QuestModel::OnClearStage(battle.AreaId(), battle.IsLastStage(), result.IsExcellent());
    FinishStage(battle.AreaId(), battle.StageNo(), result);

    // When the bonus is not due, neither the ad nor the free extension is offered, whatever ads
    // are available.
    const bool isDue = RewardTimeModel::Instance().CanRewardExTime();
    resultPopup->ShowResult(playView, result, isDue && AdModel::Instance().CanUseAd(RewardedAd),
                            isDue && AppModel::IsFreeAd(), std::move(onNext), [](bool) { ReturnToHome(); });
}

void PlayPresenter::OnResultFreeExtend(const ResultInfo& result, const OnReward& onReward) {
    if (AppModel::IsFreeAd()) EarnExtendRewards(result);
    onReward(AppModel::IsFreeAd());
}

void PlayPresenter::OnResultAdView(const ResultInfo& result, const OnReward& onReward) {
    // Both are copied because the ad closes long after the references passed in may have ended.
    const auto onCloseAd = [result, onReward](bool isEarned) {
        if (isEarned) EarnExtendRewards(result);
        KPILog::LogEventRewardAd(KPILog::RewardAdType::ExBonus);
        onReward(isEarned);
    };
    // Answers at once when no ad starts, so the popup is not left waiting for one.
    if (!AdModel::Instance().ShowRewardedAd(RewardedAd, Bind(*this, onCloseAd))) onReward(false);
}

void PlayPresenter::ReturnToHome() {
    TutorialManager::Instance().HidePointer();
    // The battle is finished while its scene still exists, before the home is loaded.
    Battle().FinishGame();
    SceneLoader::Load<HomePresenter>("Home");
}

}  // namespace loam
