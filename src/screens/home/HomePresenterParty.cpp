// The flows that choose who marches: the four parties and the hero.
#include "battle/control/GameMaster.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/HeroModel.h"
#include "gamestate/models/TalentModel.h"
#include "gamestate/models/UserModel.h"
#include "screens/common/GameData.h"
#include "screens/home/HomePresenter.h"
#include "screens/home/HomeView.h"
#include "screens/home/hero/HeroSelectPopup.h"
#include "screens/home/hero/HeroSkillPopup.h"
#include "screens/home/mission/PartySelectPopup.h"
#include "screens/home/party/PartyPopup.h"

namespace loam {

// Carries the choices made in the party and hero popups into the models, then refreshes the views
// that show them. The party editor opens from the home or over the party choice before a stage, so
// a change there may have to reach both popups and the home's hero. Party edits go to the models
// at once but are saved only when the editor closes, while a hero switch is saved as soon as it is
// applied.
void HomePresenter::DescribeParty(FieldList& fields) {
    LOAM_ADD_FIELDS(fields, partyPopup, heroSelectPopup, heroSkillPopup);
}

void HomePresenter::SetupPartyEvent() {
    homeView->onShowParty.Add(*this, [this] { OnShowParty(homeView, CharacterModel::Instance().CurrentPartyNo()); });
    partySelectPopup->onShowParty.Add(*this, [this](int partyNo) { OnShowParty(partySelectPopup, partyNo); });
    partyPopup->onChangeParty.Add(*this, [this](int partyNo) {
        // Must come before OnChangePartyMember, which refreshes the hero only when the number it
        // gets is already the current party's.
        CharacterModel::Instance().ApplyCurrentParty(partyNo);
        UserModel::Instance().SetCurrentParty(partyNo);
        OnChangePartyMember(partyNo);
    });
    partyPopup->onSetMembers.Add(*this, [this](int partyNo, const PartyPopup::MemberUIds& uids) {
        CharacterModel::Instance().SetPartyMembers(partyNo, uids);
        OnChangePartyMember(partyNo);
    });
    // Once the guard is arranged the way on lies outside the popup, where the next lesson waits.
    partyPopup->onLessonAnswered.Add(*this, [this] { homeView->PointAtCloseOf(*partyPopup); });

    homeView->onShowSwitchHero.Add(*this, [this] { OnShowSwitchHero(); });
    homeView->onShowHeroSkill.Add(*this, [this] {
        heroSkillPopup->ShowHeroSkills(homeView, TalentModel::Instance().GetUnlockSkillTalentInfos());
    });
}

void HomePresenter::OnShowParty(UIView* parent, int partyNo) {
    CharacterModel& roster = CharacterModel::Instance();
    // The editor opens on partyNo, which may differ from the current party passed beside it. Its
    // closing callback saves once for all edits, and not at all when nothing was modified.
    partyPopup->ShowParty(parent, partyNo, roster.CurrentPartyNo(), roster.GetParties(), roster.GetMembers(),
                          roster.CountMaxCharacter(), [](bool isModifyParty) {
                              if (isModifyParty) SaveGame();
                          });
}

void HomePresenter::OnChangePartyMember(int partyNo) {
    // With party 1 current, an edit to party 2 leaves the home's hero alone and refreshes just the
    // open popups.
    if (partyNo == CharacterModel::Instance().CurrentPartyNo()) RefreshHeroAndParty();
    RefreshPartyPopups();
}

void HomePresenter::RefreshPartyPopups() {
    CharacterModel& roster = CharacterModel::Instance();
    if (partyPopup->IsVisible()) partyPopup->RefreshParty(roster.CurrentPartyNo(), roster.GetParties());
    if (partySelectPopup->IsVisible()) partySelectPopup->RefreshParty(roster.CurrentPartyNo(), roster.GetParties());
}

void HomePresenter::OnShowSwitchHero() {
    const auto& heroes = HeroModel::Instance().GetHeroes();
    // RefreshHeroAndParty prepares the current hero alone, so the others get the party and talent
    // buff here before the popup shows them.
    for (const auto& hero : heroes) {
        hero->ClearInPlayStatus();
        hero->SetPartyInfo(CharacterModel::Instance().GetCurrentParty());
        hero->SetTalentBuff(TalentModel::Instance().GetTalentBuff());
    }
    const auto onDone = [this](HeroSelectPopup::DoneAction action, int heroId) {
        if (action != HeroSelectPopup::DoneAction::Apply || heroId <= 0) return;
        UserModel::Instance().SetUseHero(heroId);
        SaveGame();
        // Read after SetUseHero, so that it is the new hero, whom the loop above has already given
        // the party and talents.
        homeView->SetHero(*HeroModel::Instance().GetCurrentHero());
        if (GameMaster* stage = GameMaster::Current()) stage->ResetHomeHero(heroId);
    };
    heroSelectPopup->ShowHeroes(homeView, heroes, UserModel::Instance().GetUser()->hero_id, onDone);
}

}  // namespace loam
