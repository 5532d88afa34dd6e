// The flow of one stage, from its conditions to the way home. A stage ends once: the first end wins, and later ends,
// pauses and skill offers are ignored. Every pause pushes one zero time scale and pops one when the battle resumes;
// the stage's end pops none. Everything is granted and saved before a result is shown.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/SceneLoader.h"
#include "screens/play/ContinuePopup.h"
#include "screens/play/PauseMenu.h"

namespace loam {

class ConditionPopup;
class ConfigPopup;
class ConfirmPopup;
class FailedPopup;
class GameMaster;
class HelpPopup;
class HintPopup;
class PlayView;
class ResultPopup;
class SkillSelectPopup;
class TutorialHost;
struct ResultInfo;
struct SkillInfo;
struct SystemSetting;
enum class TutorialStep;

class PlayPresenter : public ScenePresenter<PlayPresenter> {
public:
    void OnStart() override;
    void OnReady() override;
    void OnSuspend() override;

    void Describe(FieldList& fields) override;

private:
    using OnReward = std::function<void(bool isGranted)>;

    // Throws in a scene without one.
    static GameMaster& Battle();

    Routine WaitForStartup();
    // Completes the load, unless the stage or a row of it is missing.
    void PrepareStage();
    std::vector<UIBasePopup*> Popups() const;
    void SetupEvent();
    void SetupBattleEvent(GameMaster& battle);
    void SetViewLanguage(AppRes::Language language);

    void OnSelectSkill(const std::vector<SkillInfo>& skills);
    void OnTutorialStep(TutorialStep step, const Action& onComplete);
    void OnPause();
    void OnPauseMenu(PauseMenu::MenuAction action);
    void ConfirmExit();
    void OnChangeSetting(const SystemSetting& setting, bool isDeviceSetting);

    // The stage's end, in PlayPresenterEnd.cpp.
    void OnHeroDying();
    void OnContinued(ContinuePopup::DoneAction action);
    void ContinueByAd();
    void Continue();
    // False when the stage has ended already.
    bool EndStage();
    void OnFailedMission();
    void OnCompleteMission();
    void ShowVictoryResult(Action onNext);
    static void OnResultFreeExtend(const ResultInfo& result, const OnReward& onReward);
    void OnResultAdView(const ResultInfo& result, const OnReward& onReward);
    static void ReturnToHome();

    Handle<PlayView> playView;
    Handle<ConditionPopup> conditionPopup;
    Handle<SkillSelectPopup> skillSelectPopup;
    Handle<ResultPopup> resultPopup;
    Handle<FailedPopup> failedPopup;
    Handle<ContinuePopup> continuePopup;
    Handle<PauseMenu> pauseMenu;
    Handle<ConfigPopup> configPopup;
    Handle<HelpPopup> helpPopup;
    Handle<ConfirmPopup> confirmPopup;
    Handle<HintPopup> hintPopup;
    Handle<TutorialHost> tutorialHost;

    bool m_IsEnded = false;
};

}  // namespace loam
