// Unlocking talents, and setting gems aside for the hero's skills.
#include "framework/util/Saturate.h"
#include "gamestate/models/HeroModel.h"
#include "gamestate/models/TalentModel.h"
#include "gamestate/models/UserModel.h"
#include "screens/common/GameData.h"
#include "screens/home/HomePresenter.h"
#include "screens/home/HomeView.h"
#include "screens/home/hero/HeroSkillPopup.h"
#include "screens/home/talent/SkillConfirmPopup.h"
#include "screens/home/talent/TalentDetailPopup.h"

namespace loam {
namespace {

// Spends gems on talents: once to unlock one, and again to set gems aside for the skill it brings.
// The home and the hero's skill popup raise the events, a popup asks the player, and its callback
// changes the models, saves and then refreshes the views. Lowering a skill's limit gives gems
// back.
std::int64_t TotalGems() {
    return UserModel::Instance().GetUser()->TotalGems();
}

}  // namespace

void HomePresenter::DescribeTalent(FieldList& fields) {
    LOAM_ADD_FIELDS(fields, talentDetailPopup, skillConfirmPopup, talentHintPopup);
}

void HomePresenter::SetupTalentEvent() {
    homeView->onShowTalentDetail.Add(*this, std::bind_front(&HomePresenter::OnShowTitleDetail, this));
    homeView->onShowTalentHint.Add(*this, std::bind_front(&HomePresenter::OnShowTalentHint, this));
    // The same handler serves two openers; the view bound in front becomes the parent of the
    // popup. It is copied here, so both views must exist before this setup runs.
    homeView->onShowTalentSkill.Add(*this, std::bind_front(&HomePresenter::OnShowTalentSkill, this, homeView));
    heroSkillPopup->onShowTalent.Add(*this, std::bind_front(&HomePresenter::OnShowTalentSkill, this, heroSkillPopup));
}

void HomePresenter::OnShowTitleDetail(const Vec3& posUI, int talentId) {
    const auto info = TalentModel::Instance().GetTalentInfo(talentId);
    if (!info) return;
    talentDetailPopup->ShowTalentDetail(homeView, posUI, TotalGems(), *info,
                                        [this, mTalent = info->mTalent](TalentDetailPopup::DoneAction action) {
                                            if (action == TalentDetailPopup::DoneAction::Unlock) UnlockTalent(*mTalent);
                                        });
}

void HomePresenter::UnlockTalent(const DBMTalent& mTalent) {
    TalentModel& talents = TalentModel::Instance();
    UserModel& user = UserModel::Instance();
    // The order matters: the unlock is tried only when the gems suffice, and the gems are taken
    // only when the unlock succeeds.
    if (!user.CanConsumeGem(mTalent.unlock_gem) || !talents.UnlockTalent(mTalent.talent_id)) return;
    // An id of 0 means the talent brings no hero.
    if (mTalent.unlock_hero_id > 0) HeroModel::Instance().AddHero(mTalent.unlock_hero_id);
    talents.RefreshTalentBuff(true);
    user.ConsumeGem(mTalent.unlock_gem);
    SaveGame();

    AppRes::Play(AppRes::Sound::Earn);
    RefreshHomeDatas();
    homeView->RefreshTalenTreeByPart(talents.GetTalentInfoWithUnlocks(mTalent.talent_id));
    RefreshHeroAndParty();
}

void HomePresenter::OnShowTalentSkill(UIView* parent, const Vec3& posUI, int talentId) {
    const auto info = TalentModel::Instance().GetTalentInfo(talentId);
    // Only an unlocked talent that has a skill can have a limit set.
    if (!info || !info->IsUnlocked() || !info->mSkill) return;
    // Copies the talent's info for the later answer, and notes now whether the skill popup lies
    // beneath.
    const auto onClose = [this, info = *info, isOverSkills = parent == heroSkillPopup](
                             SkillConfirmPopup::DoneAction action, int limit) {
        if (action != SkillConfirmPopup::DoneAction::Decide || limit == info.tTalent->limit) return;
        // The difference is priced, not the whole limit. With use_gem at 10, going from 2 to 5
        // costs 30; going from 5 to 2 gives -30, and 30 gems are returned as free ones.
        const int cost = SaturatingMultiply(limit - info.tTalent->limit, info.mTalent->use_gem);
        if (cost > 0)
            UserModel::Instance().ConsumeGem(cost);
        else
            UserModel::Instance().AddFreeGem(-cost);
        TalentModel::Instance().SetTalentSkillLimit(info.TalentId(), limit);
        SaveGame();

        RefreshHomeDatas();
        // Only needed when the setting was opened over the skill list, which would otherwise still
        // show the old limit.
        if (isOverSkills) heroSkillPopup->RefreshSkills(TalentModel::Instance().GetUnlockSkillTalentInfos());
    };
    skillConfirmPopup->ShowSkillSetting(parent, posUI, *info, TotalGems(), onClose);
}

void HomePresenter::OnShowTalentHint(const Vec3& posUI, int talentId) {
    if (const auto info = TalentModel::Instance().GetTalentInfo(talentId))
        talentHintPopup->ShowHint(homeView, posUI, info->GetInfo());
}

}  // namespace loam
