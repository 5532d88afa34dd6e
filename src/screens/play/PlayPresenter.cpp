/*
 * Runs a battle scene from loading until its stage ends. OnStart connects the view, popups and
 * battle, then starts WaitForStartup, which either completes the load or reports a failure;
 * OnReady then shows the conditions and starts the battle when they close. Battle events split two
 * ways: those that only change the display go straight to the view, while those that need a
 * decision come to the presenter. Conditions, skill offers and lessons stop time before they open
 * and restart it from their closing callback, so a path that skips the popup must not stop time
 * either.
 */
#include "screens/play/PlayPresenter.h"

#include "battle/control/GameMaster.h"
#include "battle/control/SkillMaster.h"
#include "framework/core/AppConfig.h"
#include "framework/core/AppManager.h"
#include "framework/core/AppText.h"
#include "framework/core/CameraManager.h"
#include "framework/core/DeviceUtil.h"
#include "framework/core/SoundPlayer.h"
#include "framework/ui/popups/ConfigPopup.h"
#include "framework/ui/popups/ConfirmPopup.h"
#include "framework/ui/popups/HelpPopup.h"
#include "framework/ui/popups/HintPopup.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/UserModel.h"
#include "gamestate/services/SocialShareManager.h"
#include "screens/common/AddFields.h"
#include "screens/common/GameData.h"
#include "screens/events/TutorialHost.h"
#include "screens/play/ConditionPopup.h"
#include "screens/play/FailedPopup.h"
#include "screens/play/PlayView.h"
#include "screens/play/ResultPopup.h"
#include "screens/play/SkillSelectPopup.h"

namespace loam {
namespace {

// What the title and the home would have done, for a game that starts in this scene.
Routine PrepareStandAlone() {
    // The save is written only when unlocking areas changed something. With no earlier screen to
    // choose a stage, the first stage of the tutorial area is set for PrepareStage to read back.
    co_await StartWithoutTitle();
    if (AreaModel::Instance().UnlockAreas().changed) SaveGame();
    AppModel::Instance().SetPlayStage(DBMArea::AreaTutorial, 1);
    CharacterModel::Instance().Startup().ApplyCurrentParty(UserModel::Instance().GetUser()->party_no);
}

}  // namespace

LOAM_REGISTER(PlayPresenter);

void PlayPresenter::Describe(FieldList& fields) {
    Component::Describe(fields);
    LOAM_ADD_FIELDS(fields, playView, conditionPopup, skillSelectPopup, resultPopup, failedPopup, continuePopup,
                    pauseMenu, configPopup, helpPopup, confirmPopup, hintPopup, tutorialHost);
}

// Callers get a reference and need no null test. Code that can run without a battle, such as
// OnSuspend, has to test GameMaster::Current() itself.
GameMaster& PlayPresenter::Battle() {
    if (!GameMaster::Current()) throw std::logic_error("GameMaster is not found.");
    return *GameMaster::Current();
}

void PlayPresenter::OnStart() {
    DeviceUtil::SetFrameRate(DeviceUtil::FPSInGame);
    AppManager::ResetGameSpeed();
    // Listeners are connected before the startup routine begins, so whatever the battle raises
    // while its stage is being prepared already reaches the view.
    SetupEvent();
    SetupBattleEvent(Battle());
    StartRoutine(WaitForStartup());
}

Routine PlayPresenter::WaitForStartup() {
    if (IsStartStandAlone()) co_await PrepareStandAlone();
    CameraManager::Instance().ResetCamera();
    co_await NextFrame();

    for (UIBasePopup* popup : Popups()) popup->SetVisible(false);
    playView->Show();
    // OnChangeSetting passes on a language only when it differs from the one before, so the
    // starting language has to be handed out here.
    SetViewLanguage(AppText::Instance().language());
    // At least one frame passes even when the sounds are ready at once; after that both the
    // effects and the music must be ready before the stage is prepared.
    do co_await NextFrame();
    while (!AppRes::IsReadySound() || !AppRes::IsReadyBGM());

    // An error would otherwise end this routine and leave the screen covered for good.
    Guarded([this] { PrepareStage(); });
    // Progress reaches 1 only on the last line of PrepareStage, so this one test covers both a
    // stage that could not be prepared and an error caught on the way.
    if (LoadProgress() < 1) SetLoadFailure();
}

void PlayPresenter::PrepareStage() {
    const auto [areaId, stageNo] = AppModel::Instance().playAreaParams();
    // Returning here leaves the progress below 1, which WaitForStartup turns into a load failure.
    if (!Battle().PrepareStage(areaId, stageNo)) return;
    playView->PreparePlay(Battle().GimmickIcon(), Battle().GimmickNeedCount());
    // The edge is worked out whenever the battle asks, not once now, so it follows counters that
    // appear or vanish. The captured handle is tested at each call, and without a view there is no
    // ceiling.
    Battle().SetNumbersCeiling([view = playView] { return view ? view->LowerEdgeOfCounters() : std::nullopt; });
    SetLoadProgress(1);
}

// The battle is started only from the popup's callback, after the time scale pushed here has been
// popped, so it does not begin with time stopped.
void PlayPresenter::OnReady() {
    SoundPlayer::StopSound(SoundPlayer::Track::BGM);
    AppManager::PauseTimeScale();
    conditionPopup->ShowCondition(playView, Battle().GetStageConditions(), [] {
        AppManager::ResumeTimeScale();
        Battle().StartGame();
    });
}

// Startup hiding and language changes both go through this list. A popup added to the class but
// left out here would get neither.
std::vector<UIBasePopup*> PlayPresenter::Popups() const {
    return {conditionPopup, skillSelectPopup, resultPopup, failedPopup,  continuePopup,
            pauseMenu,      configPopup,      helpPopup,   confirmPopup, hintPopup};
}

void PlayPresenter::SetViewLanguage(AppRes::Language language) {
    playView->OnChangeLanguage(language);
    for (UIBasePopup* popup : Popups()) popup->OnChangeLanguage(language);
}

void PlayPresenter::SetupEvent() {
    playView->onPause.Add(*this, [this] { OnPause(); });
    // The share is credited to the quests and saved in the callback handed to ShareScreen, not at
    // the tap on the button.
    playView->onShare.Add(*this, [this] {
        const std::string message = AppRes::ToFormat(AppRes::Str::share_def_msg, AppConfig::Current().ProductName);
        SocialShareManager::Instance().ShareScreen(*this, message, "", [] {
            QuestModel::OnShareApp();
            SaveGame();
        });
    });
    skillSelectPopup->onShowHint.Add(*this, [this](const Vec3& position, const std::string& text) {
        hintPopup->ShowHint(skillSelectPopup, position, text);
    });
    resultPopup->onExtend.Add(*this, &OnResultFreeExtend);
    resultPopup->onAdView.Add(*this, std::bind_front(&PlayPresenter::OnResultAdView, this));
    pauseMenu->onMenuSelect.Add(*this, std::bind_front(&PlayPresenter::OnPauseMenu, this));
    configPopup->onChangeSetting.Add(*this, std::bind_front(&PlayPresenter::OnChangeSetting, this));

    tutorialHost->BindEvents();
    // The lesson on skills may have been held back by the one that has just ended.
    tutorialHost->onLessonEnded.Add(*this, [this](UIView*) { skillSelectPopup->ValidateTutorial(); });
    // After a lesson the board is what the player is asked to play, and while the board is masked the block to be
    // dragged: the taps of a reader's run that go on after the talk reach them.
    tutorialHost->SetAskedPlace(&playView->BoardArea());
    TutorialManager::Instance().onMask.Set(*playView, [this](const Vec3& posFrame, const Vec3& posMask) {
        playView->ShowTutorialMask(posFrame, posMask);
        // Handed over after the mask is shown, since the hole is active only while the mask shows.
        // Hiding the mask gives the whole board back as the asked place.
        tutorialHost->SetAskedPlace(playView->TutorialMaskHole());
    });
    TutorialManager::Instance().onHideMask.Set(*playView, [this] {
        playView->HideTutorialMask();
        tutorialHost->SetAskedPlace(&playView->BoardArea());
    });
}

void PlayPresenter::SetupBattleEvent(GameMaster& battle) {
    PlayView* view = playView;
    battle.onChangeHeroLife.Add(*view, std::bind_front(&PlayView::SetLifeGauge, view));
    battle.onGimmickCount.Add(*view, std::bind_front(&PlayView::SetGimmickIconUIEffectFromPuzzle, view));
    battle.onDropItem.Add(*view, std::bind_front(&PlayView::SetDropItemUIEffectFromWorld, view));
    battle.onGetSkillPoint.Add(*view, std::bind_front(&PlayView::SetSkillPointUIEffectFromPuzzle, view));
    // The total is the new count for the matching counter, not the chest's content. A reward of
    // another kind has no counter here and starts no effect.
    battle.onOpenChest.Add(*view, [view](const Vec3& position, RewardInfo::Kind kind, int total) {
        if (kind == RewardInfo::Kind::Item) view->SetDropItemUIEffectFromPuzzle(position, total);
        if (kind == RewardInfo::Kind::Gold) view->SetCoinUIEffectFromPuzzle(position, total);
    });

    battle.onSelectSkill.Add(*this, std::bind_front(&PlayPresenter::OnSelectSkill, this));
    battle.onTutorialStep.Add(*this, std::bind_front(&PlayPresenter::OnTutorialStep, this));
    battle.onHeroDying.Add(*this, [this] { OnHeroDying(); });
    battle.onCompleteMission.Add(*this, [this] { OnCompleteMission(); });
    // The battle never raises this one; the screen fails the stage itself. Should it come, it ends the stage like
    // any other defeat, and only the first end of a stage counts.
    battle.onFailedMission.Add(*this, [this] { OnFailedMission(); });
}

void PlayPresenter::OnSelectSkill(const std::vector<SkillInfo>& skills) {
    // An empty offer must return before time is stopped, because only the popup's callback starts
    // it again.
    if (m_IsEnded || skills.empty()) return;
    playView->SetSkillPoint(SkillMaster::SkillGaugeMax, GaugePanel::TimeCountDisp);
    AppManager::PauseTimeScale();
    tutorialHost->TalkPopup().SetImageAside(true);
    skillSelectPopup->ShowSkillSelect(playView, skills, [this](const std::optional<SkillInfo>& skill) {
        tutorialHost->TalkPopup().SetImageAside(false);
        // EndStage sets m_IsEnded before it hides this popup. A callback that comes after that
        // still puts the talk image back, but leaves time stopped and applies no skill.
        if (m_IsEnded) return;
        AppManager::ResumeTimeScale();
        // The gauge is emptied even when no skill was chosen; only ApplySkill depends on the
        // choice.
        playView->SetSkillPoint(0, 0);
        if (skill) Battle().ApplySkill(*skill);
    });
}

void PlayPresenter::OnTutorialStep(TutorialStep step, const Action& onComplete) {
    // A step that cannot be done returns with time still running and without calling onComplete.
    if (!TutorialManagerExtension::CanDone(step)) return;
    AppManager::PauseTimeScale();
    // The action is copied into the lambda, as the reference may be gone when the lesson ends. It
    // runs before time resumes, so if it stops time itself, the two stops overlap and the battle
    // does not move in between.
    TutorialManager::Instance().ShowTutorial(playView, step, [onComplete] {
        onComplete();
        AppManager::ResumeTimeScale();
    });
}

// A positive time scale means that no conditions, skill offer or lesson is holding the battle, so
// the menu does not open on top of them. The battle is tested first because OnPause would throw
// without one.
void PlayPresenter::OnSuspend() {
    // Where two popups overlap, the first to close unlocks the view while the other still holds the battle.
    if (GameMaster::Current() && !playView->IsLocked() && Time::Scale() > 0) OnPause();
}

void PlayPresenter::OnPause() {
    // A second pause before the first has ended would pause the battle twice for a single resume.
    if (m_IsEnded || Battle().IsPause()) return;
    playView->PauseState();
    Battle().PauseGame();
    pauseMenu->ShowMenu(playView, [this] {
        playView->ResumeState();
        Battle().ResumeGame();
    });
}

// Whatever is chosen opens with the menu as its parent, and the battle stays paused until the menu
// itself is closed.
void PlayPresenter::OnPauseMenu(PauseMenu::MenuAction action) {
    switch (action) {
        case PauseMenu::MenuAction::Exit: return ConfirmExit();
        case PauseMenu::MenuAction::Help: return helpPopup->ShowHelp(pauseMenu);
        case PauseMenu::MenuAction::Config:
            // The callback given here stores the settings; OnChangeSetting is what applies them to
            // sound, language and device.
            return configPopup->ShowConfig(pauseMenu, AppModel::Instance().systemSetting(),
                                           [](SystemSetting& setting) { AppModel::Instance().SaveSetting(setting); });
        case PauseMenu::MenuAction::None: return;
    }
}

// Leaving counts as a defeat and takes the same path as one, with its grants and its save. Any
// other answer changes nothing and the menu stays open.
void PlayPresenter::ConfirmExit() {
    confirmPopup->ShowConfirm(pauseMenu, AppRes::ToText(AppRes::Str::msg_confirm_to_home),
                              [this](ConfirmPopup::DoneAction answer) {
                                  if (answer == ConfirmPopup::DoneAction::Yes) OnFailedMission();
                              });
}

void PlayPresenter::OnChangeSetting(const SystemSetting& setting, bool isDeviceSetting) {
    AppManager::SetSystemSound(setting);
    AppText& text = AppText::Instance();
    // Compared through what AppText reports before and after, so a change of volume, for instance,
    // does not make the view and all popups renew their texts.
    const AppRes::Language before = text.language();
    text.SetLanguage(setting.AppLanguage());
    if (text.language() != before) SetViewLanguage(text.language());
    if (isDeviceSetting) AppManager::SetDeviceSetting(setting);
}

}  // namespace loam
