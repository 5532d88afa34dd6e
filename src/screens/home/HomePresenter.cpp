#include "screens/home/HomePresenter.h"

#include "battle/control/GameMaster.h"
#include "engine/core/PerRun.h"
#include "engine/time/Completion.h"
#include "framework/core/AppAudio.h"
#include "framework/core/AppManager.h"
#include "framework/core/AppText.h"
#include "framework/core/CameraManager.h"
#include "framework/core/DeviceUtil.h"
#include "framework/core/FadePresenter.h"
#include "framework/ui/popups/ConfirmPopup.h"
#include "framework/ui/popups/HintPopup.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/HeroModel.h"
#include "gamestate/models/LoginBonusModel.h"
#include "gamestate/models/LootBoxModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/RewardTimeModel.h"
#include "gamestate/models/TalentModel.h"
#include "gamestate/models/UserModel.h"
#include "gamestate/services/AdModel.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/common/GameData.h"
#include "screens/events/TutorialHost.h"
#include "screens/home/HomeView.h"

namespace loam {
namespace {

using TutorialManagerExtension::IsDone;

bool IsAdReady() {
    return AdModel::Instance().CanUseAd(AdModel::AdType::RewardedAd);
}

// The lesson that the last lull talk told the player to win a stage for. It outlives the visit: one who comes back
// from a defeat to the same lull has heard it, also when another lesson is told on the way.
struct ToldLull {
    TutorialStep waitingFor = TutorialStep::None;
};

}  // namespace

LOAM_REGISTER(HomePresenter);

void HomePresenter::Describe(FieldList& fields) {
    ScenePresenter::Describe(fields);
    LOAM_ADD_FIELDS(fields, homeView, hintPopup, confirmPopup, tutorialHost);
    DescribeStartChain(fields);
    DescribeMission(fields);
    DescribeRoster(fields);
    DescribeParty(fields);
    DescribeShop(fields);
    DescribeTalent(fields);
    DescribeRewards(fields);
    DescribeSystem(fields);
}

void HomePresenter::SetupEvent() {
    UIView::onChangeSibiling().Add(*this, std::bind_front(&HomePresenter::OnChangeViewSibiling, this));
    UIView::onChangeViewFocus().Add(*this, std::bind_front(&HomePresenter::OnChangeViewFocus, this));
    tutorialHost->BindEvents();
    tutorialHost->onLessonEnded.Add(*this, std::bind_front(&HomePresenter::OnLessonEnded, this));
    // The Camp's lesson asks for the level-up of a guard who can take one, and otherwise for Party.
    tutorialHost->onPrepareLesson = [this](TutorialStep step, std::vector<EventAction>& actions) {
        if (step != TutorialStep::Camp || homeView->IsLevelUpAskedFirst()) return;
        for (EventAction& action : actions)
            if (action.actionType == EventAction::ActionType::Talk)
                action.talks = TalkInfo::CreateTalks(action.name, AppText::GetStr("talk_camp_party"));
    };

    homeView->onPreChangeTab.Add(*this, std::bind_front(&HomePresenter::OnPreChangeHomeTab, this));
    homeView->onShowAreaInfo.Add(*this, std::bind_front(&HomePresenter::OnShowAreaInfo, this));
    homeView->onLull.Add(*this, [this] { OnLull(); });
    SetupMissionEvent();
    SetupRosterEvent();
    SetupPartyEvent();
    SetupShopEvent();
    SetupTalentEvent();
    SetupRewardEvent();
    SetupSystemEvent();
}

void HomePresenter::OnStart() {
    DeviceUtil::SetFrameRate(DeviceUtil::FPSOutGame);
    AppManager::ResetGameSpeed();
    StartRoutine(WaitForStartup());
}

Routine HomePresenter::WaitForStartup() {
    if (IsStartStandAlone()) {
        co_await StartWithoutTitle();
        AppModel::Instance().SetFlowFromTitle();
    }
    CharacterModel::Instance().Startup();
    CameraManager::Instance().ResetCamera();
    co_await NextFrame();
    co_await Until([] { return AppRes::IsReadySound() && AppRes::IsReadyBGM(); });
    SetViewLanguage(AppText::Instance().language());
    co_await NextFrame();

    const AreaModel::Unlocked unlocked = AreaModel::Instance().UnlockAreas();
    bool isNeedSave = unlocked.changed;
    // Saved, so that a wait that the clock's return restarted does not start again with every visit.
    isNeedSave |= RewardTimeModel::Instance().PullBackFutureUses();
    isNeedSave |= LoginBonusModel::Instance().PullBackFarFutureLogins();
    isNeedSave |= QuestModel::Instance().PullBackFarFutureProgress();
    m_NewAreaId = unlocked.newAreaId;
    tutorialHost->Pointer().SetLock(true);

    const auto user = UserModel::Instance().GetUser();
    homeView->PrepareHome(*user, !IsDone(TutorialStep::Talent));
    homeView->SetLootBox(LootBoxModel::Instance().GetLootBoxInfos(), user->TotalGems(), IsAdReady(),
                         AppModel::IsFreeAd(), true);
    CharacterModel::Instance().ApplyCurrentParty(user->party_no);
    RefreshHeroAndParty();
    homeView->SetMergeable(CharacterModel::Instance().IsMergeable());

    const std::vector<AreaInfo> areas = AreaModel::Instance().GetAreaInfos();
    const Completion adjusted;
    homeView->SetAreas(areas, true, adjusted.Callback());
    co_await adjusted;

    if (IsDone(TutorialStep::Play_Victory)) {
        homeView->SetTimeBonusInfo(RewardTimeModel::Instance().GetNextBonus(), CanUseAdOffer());
        m_QuestInfos = QuestModel::Instance().GetQuestInfos();
        homeView->SetVisibleQuestNotice(QuestModel::Instance().IsExistAchieved());
        isNeedSave |= ReserveEarnTodayLoginBonus();
        homeView->SetTalentTree(TalentModel::Instance().GetTalentInfos(), true);
        UnlockHomeTabs(areas);
    }
    if (isNeedSave) SaveGame();
    co_await NextFrame();

    SetLoadProgress(1);
    StartRoutine(OnIntarvalAction(1));
}

void HomePresenter::UnlockHomeTabs(const std::vector<AreaInfo>& areas) {
    const auto area = std::ranges::find_if(areas, [](const AreaInfo& entry) { return entry.mArea->IsTutorial(); });
    if (area == areas.end()) return;
    const auto lastStage = area->tArea ? area->GetStage(area->tArea->last_stage_no) : nullptr;

    homeView->UnlockTab(HomeTabPage::Camp);
    if (area->IsCleared() || (lastStage && lastStage->level > 1)) homeView->UnlockTab(HomeTabPage::Shop);
    if (area->IsCleared()) homeView->UnlockTab(HomeTabPage::Talent);
}

void HomePresenter::OnReady() {
    AppRes::Play(AppRes::BGM::Home, true);
    GameMaster::Current()->StartHome();
    homeView->ShowStart(AppModel::Instance().IsFirstPlay(), Bind(*this, [this] { OnStartChain(); }));
}

Routine HomePresenter::OnIntarvalAction(float period) {
    for (double lastRefresh = Time::Now();;) {
        co_await Seconds(period);
        if (Time::Now() - lastRefresh < TimeSpanMiddle) continue;
        lastRefresh = Time::Now();
        OnIntervalMiddleSpan();
    }
}

void HomePresenter::OnIntervalMiddleSpan() {
    if (!IsDone(TutorialStep::Play_Victory)) return;
    const bool canUse = CanUseAdOffer();
    // A clock turned back while the home stands would hold its waits back until the next visit, which is what takes
    // the uses stamped ahead of it as made now.
    if (RewardTimeModel::Instance().PullBackFutureUses()) {
        SaveGame();
        homeView->SetTimeBonusInfo(RewardTimeModel::Instance().GetNextBonus(), canUse);
        homeView->SetLootBox(LootBoxModel::Instance().GetLootBoxInfos(), UserModel::Instance().GetUser()->TotalGems(),
                             IsAdReady(), AppModel::IsFreeAd(), false);
    }
    homeView->RefreshTimeBonus(canUse);
    homeView->SetReadyAds(canUse);
}

bool HomePresenter::CanUseAdOffer() {
    return IsAdReady() || AppModel::IsFreeAd();
}

void HomePresenter::OnChangeViewFocus(UIView* view, UIView* previous) {
    if (view == homeView && previous != &tutorialHost->TalkPopup()) ReserveTutorialDisplay();
}

// A lesson told over a popup whose completion pointed nowhere in it, and after which no other lesson comes, leaves the
// player with nothing to do there: the hand leads out of it, where the home's own hand takes over.
void HomePresenter::OnLessonEnded(UIView* view) {
    if (!view || view == homeView || tutorialHost->IsRunning() || tutorialHost->Pointer().IsVisible()) return;
    homeView->PointAtCloseOf(*view);
}

// A player who has just been through a lesson, and is now led to the next stage with no word, is told why: once for
// the lesson that waits, and above, clear of the tab bar and of Set out, which the hand leads to. One who comes back
// from a stage to the same lull knows the way. That wins open the locked tabs is news only until the first of them
// after Camp, the Shop, has opened: the lull that later waits for the Talent page goes on without a word.
void HomePresenter::OnLull() {
    const TutorialStep waitingFor = TutorialManager::Instance().GetSuggestStep();
    ToldLull& told = PerRun<ToldLull>();
    if (told.waitingFor == waitingFor || tutorialHost->IsRunning() ||
        tutorialHost->LastLesson() == TutorialStep::None || !homeView->IsTabLocked(HomeTabPage::Shop))
        return;
    told.waitingFor = waitingFor;
    tutorialHost->ShowGuideTalk(homeView, AppText::GetStr("talk_lull"), true);
}

void HomePresenter::ReserveTutorialDisplay() {
    m_TutorialDisplay.Stop();
    m_TutorialDisplay = StartRoutine(WaitForTutorialDisplay());
}

// The closing popup's callback may open the next one, and no lesson is to begin beneath that.
Routine HomePresenter::WaitForTutorialDisplay() {
    do co_await NextFrame();
    while (homeView->IsLocked());
    homeView->SetTutorialDisplay();
}

// A popup takes the hand away. The fade between scenes is none: it ends after the home has shown its first hand.
void HomePresenter::OnChangeViewSibiling(UIView& view) {
    if (dynamic_cast<IFloatingPopup*>(&view) || dynamic_cast<FadeView*>(&view) || &view == &tutorialHost->TalkPopup())
        return;
    tutorialHost->Pointer().Hide();
}

void HomePresenter::OnPreChangeHomeTab(HomeTabPage previous, HomeTabPage next) {
    if (previous == HomeTabPage::Camp)
        GameMaster::Current()->ZoomDefault();
    else if (next == HomeTabPage::Camp)
        GameMaster::Current()->ZoomCamera(GameMaster::PosZoom, GameMaster::AngleZoom);
}

void HomePresenter::RefreshUserInfo() {
    homeView->SetUserInfo(*UserModel::Instance().GetUser());
}

void HomePresenter::RefreshHomeDatas() {
    const auto user = UserModel::Instance().GetUser();
    homeView->SetUserInfo(*user);
    homeView->SetMergeable(CharacterModel::Instance().IsMergeable());
    homeView->SetLootBox(LootBoxModel::Instance().GetLootBoxInfos(), user->TotalGems(), false, AppModel::IsFreeAd(),
                         true);
    homeView->SetVisibleQuestNotice(QuestModel::Instance().IsExistAchieved());
}

void HomePresenter::RefreshHeroAndParty() {
    const auto hero = HeroModel::Instance().GetCurrentHero();
    const auto party = CharacterModel::Instance().GetCurrentParty();
    if (party) homeView->SetParty(party->members);
    if (!hero) return;
    hero->SetPartyInfo(party);
    hero->SetTalentBuff(TalentModel::Instance().GetTalentBuff());
    homeView->SetHero(*hero);
}

void HomePresenter::OnShowHint(UIView* parent, const Vec3& posUI, std::string text) {
    hintPopup->ShowHint(parent, posUI, std::move(text));
}

void HomePresenter::SetViewLanguage(AppRes::Language language) {
    homeView->OnChangeLanguage(language);
    for (UIBasePopup* popup : GetObject().GetAllInChildren<UIBasePopup>()) popup->OnChangeLanguage(language);
}

}  // namespace loam
