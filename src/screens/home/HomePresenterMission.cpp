// The way to a battle: the area, its stage, the party, and then the scene "Play".
#include "framework/core/AppText.h"
#include "framework/ui/popups/ConfirmPopup.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/UserModel.h"
#include "gamestate/services/NoticeManager.h"
#include "screens/common/GameData.h"
#include "screens/events/TutorialHost.h"
#include "screens/home/HomePresenter.h"
#include "screens/home/HomeView.h"
#include "screens/home/mission/AreaStagePopup.h"
#include "screens/home/mission/PartySelectPopup.h"
#include "screens/play/PlayPresenter.h"

namespace loam {

// Leads the player from the start button into battle through a chain of popups, each answer
// calling the next step. The home view's event opens the area's route, a stage picked there opens
// the party choice over it, and deciding on a party starts the stage. Mostly ids travel along the
// chain, and the models are asked again when their data is needed. Backing out of the party choice
// changes nothing here.
void HomePresenter::DescribeMission(FieldList& fields) {
    LOAM_ADD_FIELDS(fields, areaStagePopup, partySelectPopup);
}

void HomePresenter::SetupMissionEvent() {
    homeView->onStartMission.Add(*this, std::bind_front(&HomePresenter::OnStartMission, this));
    areaStagePopup->onSelectStage.Add(*this, std::bind_front(&HomePresenter::OnSelectStage, this));
    SetupHint(*areaStagePopup);
    SetupHint(*partySelectPopup);
}

void HomePresenter::OnStartMission(const AreaInfo& area) {
    if (!area.IsAllCleared()) return ShowRoute(area);

    // Keeps the id alone, as the referenced area may be gone by the time the player answers.
    const auto onAnswer = [this, areaId = area.mArea->area_id](ConfirmPopup::DoneAction answer) {
        auto& areas = AreaModel::Instance();
        if (answer == ConfirmPopup::DoneAction::Yes) {
            areas.ResetArea(areaId);
            SaveGame();
            homeView->SetArea(areas.GetAreaInfo(areaId));
        }
        // Every answer leads on to the route. The info is fetched again, so that after a reset the
        // route shows the area as it now stands.
        ShowRoute(areas.GetAreaInfo(areaId));
    };
    confirmPopup->ShowConfirm(homeView, AppRes::ToText(AppRes::Str::msg_confirm_reset_mission), onAnswer);
}

void HomePresenter::ShowRoute(const AreaInfo& area) {
    if (area.mArea) areaStagePopup->ShowArea(homeView, area);
}

void HomePresenter::OnSelectStage(int areaId, int stageNo) {
    auto& characters = CharacterModel::Instance();
    const auto onClose = [this, &characters, areaId, stageNo](PartySelectPopup::DoneAction action, int partyNo) {
        if (action != PartySelectPopup::DoneAction::Decide) return;
        areaStagePopup->Lock();
        // The party editor may have changed the current party since this popup opened.
        if (partyNo != characters.CurrentPartyNo()) {
            // Both models must agree: start-up applies the user's party_no, so without the second
            // call the next visit would bring back the old party.
            characters.ApplyCurrentParty(partyNo);
            UserModel::Instance().SetCurrentParty(partyNo);
        }
        OnStartStage(areaId, stageNo);
    };
    partySelectPopup->ShowMissionParty(areaStagePopup, characters.CurrentPartyNo(), characters.GetParties(), onClose);
}

void HomePresenter::OnStartStage(int areaId, int stageNo) {
    tutorialHost->Pointer().SetLock(true);
    AppModel::Instance().SetPlayStage(areaId, stageNo);
    QuestModel::OnStartMission(areaId);
    // Also writes the party switch from OnSelectStage, which does not save by itself.
    SaveGame();
    SceneLoader::Load<PlayPresenter>("Play", [] {
        NoticeManager::Push(AppText::GetStr("msg_stage_failed"), NoticeInfo::NoticeType::MostImpotant);
        SceneLoader::Load<HomePresenter>("Home");
    });
}

}  // namespace loam
