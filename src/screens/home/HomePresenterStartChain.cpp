// The greetings when the home is entered: the day's login bonus, then the review request or the introduction, then the
// news of an area that has opened.
#include "battle/control/GameMaster.h"
#include "framework/core/AppText.h"
#include "framework/core/ResManager.h"
#include "framework/ui/popups/ConfirmPopup.h"
#include "framework/util/AppTime.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/LoginBonusModel.h"
#include "gamestate/models/UserModel.h"
#include "gamestate/services/KPILog.h"
#include "screens/common/Lesson.h"
#include "screens/events/TutorialHost.h"
#include "screens/home/HomePresenter.h"
#include "screens/home/HomeView.h"
#include "screens/home/bonus/LoginBonusPopup.h"
#include "screens/home/bonus/RewardPopup.h"
#include "screens/home/system/ReviewPopup.h"

namespace loam {
namespace {

std::vector<RewardInfo> GetTodayRewardsFromLoginBonus(const std::vector<LoginBonusInfo>& calendars) {
    std::vector<RewardInfo> rewards;
    for (const LoginBonusInfo& calendar : calendars)
        for (const auto& detail : calendar.details)
            if (detail->login_day == calendar.today) rewards.push_back(detail->ToRewardInfo());
    return rewards;
}

}  // namespace

void HomePresenter::DescribeStartChain(FieldList& fields) {
    LOAM_ADD_FIELDS(fields, loginBonusPopup, rewardPopup, reviewPopup);
}

bool HomePresenter::ReserveEarnTodayLoginBonus() {
    auto& user = UserModel::Instance();
    auto& bonus = LoginBonusModel::Instance();
    const std::int64_t now = AppTime::UnixTime();
    m_IsTodayFirst = bonus.IsTodayFirst(now);
    m_LoginBonus = bonus.GetTodayBonus(m_IsTodayFirst);
    if (!m_IsTodayFirst) return false;
    bonus.EarnBonus(m_LoginBonus);
    user.ModifyLoginCheck(now);
    return true;
}

void HomePresenter::OnStartChain() {
    tutorialHost->Pointer().SetLock(false);
    if (m_IsTodayFirst)
        ShowFirstLoginBonus([this] { OnReviewConfirm(); });
    else
        OnReviewConfirm();
}

void HomePresenter::ShowFirstLoginBonus(Action onComplete) {
    if (m_LoginBonus.empty()) return onComplete();
    // The day's rewards were earned while the home loaded, after its header was filled, so the header is brought up
    // to date as soon as the player has seen them, while the calendar still stands open.
    const auto onShowRewards = [this](const std::vector<LoginBonusInfo>& calendars) {
        rewardPopup->ShowRewards(loginBonusPopup, GetTodayRewardsFromLoginBonus(calendars),
                                 [this] { RefreshHomeDatas(); });
    };
    loginBonusPopup->ShowTodayFirst(homeView, m_LoginBonus, onShowRewards, [this, onComplete] {
        RefreshHomeDatas();
        onComplete();
    });
}

void HomePresenter::OnReviewConfirm() {
    if (AppModel::Instance().IsNeedReviewPopup()) {
        reviewPopup->ShowReview(homeView, [this](ReviewPopup::ReviewAction action) {
            AppModel::Instance().SaveReviewed();
            KPILog::LogEventReview(action == ReviewPopup::ReviewAction::Review);
            OnShowNewAreaInfo();
        });
        return;
    }
    const auto goOn = [this] {
        OnShowNewAreaInfo();
        ReserveTutorialDisplay();
    };
    // The introduction ends on the hero, close up, and the camera goes back once its talk has gone: the home takes
    // taps meanwhile, so that Set out, which the last page asks for, answers the first tap while the camera moves.
    const auto afterIntroduction = [goOn] {
        if (GameMaster* master = GameMaster::Current()) master->ZoomDefault();
        goOn();
    };
    if (!PlayLesson(*homeView, TutorialStep::Introduction, afterIntroduction)) goOn();
}

void HomePresenter::OnShowNewAreaInfo() {
    const int areaId = std::exchange(m_NewAreaId, 0);
    const auto area = AreaModel::Instance().GetMasterArea(areaId);
    if (!area || area->IsTutorial()) return;
    const std::string name = AppText::GetStr(area->name_key);
    confirmPopup->ShowMessage(homeView, AppRes::ToFormat(AppRes::Str::msg_unlock_function, name),
                              [this, areaId] { OnShowAreaInfo(areaId); },
                              {.caption = name, .picture = ResManager::Instance().GetAreaThumbnail(areaId)});
}

void HomePresenter::OnShowAreaInfo(int areaId) {
    const auto area = AreaModel::Instance().GetMasterArea(areaId);
    if (area) tutorialHost->ShowGuideTalk(homeView, AppText::GetStr(area->info_key));
}

}  // namespace loam
