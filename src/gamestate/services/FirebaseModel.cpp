/*
 * Builds named events and sends them through one gate, Log, which asks the model's status before
 * it calls the service. CheckReady has to run first, since it is what fills that status. The
 * opt-in calls go straight to the service and do not wait for the check.
 */
#include "gamestate/services/FirebaseModel.h"

#include "framework/core/Outside.h"

namespace loam {
namespace {

class DesktopAnalytics final : public AnalyticsService {
public:
    void CheckDependencies(std::function<void(int)> onChecked) override { onChecked(Available); }
    void SetCollecting(bool) override {}
    void DeleteCollectedData() override {}
    void SetPushRegistration(bool) override {}
    void Log(const AnalyticsEvent&) override {}
};

}  // namespace

std::unique_ptr<AnalyticsService> AnalyticsService::MakeDesktop() {
    return std::make_unique<DesktopAnalytics>();
}

void FirebaseModel::CheckReady(std::function<void(bool)> onCheck) {
    Outside<AnalyticsService>().CheckDependencies([result = m_Status, onCheck = std::move(onCheck)](int status) {
        *result = status;
        // The status is stored by now, so a handler that asks IsReady already sees the result.
        if (onCheck) onCheck(status == AnalyticsService::Available);
    });
}

void FirebaseModel::SetOptInAnalytics(bool isOptIn) {
    Outside<AnalyticsService>().SetCollecting(isOptIn);
    // Collection is switched off before the deletion, so that nothing new is gathered in between.
    if (!isOptIn) Outside<AnalyticsService>().DeleteCollectedData();
}

void FirebaseModel::OptInPushNotification(bool isOptIn) {
    Outside<AnalyticsService>().SetPushRegistration(isOptIn);
}

void FirebaseModel::LogEventOnAppOpen() {
    Log({"app_open", {}});
}

void FirebaseModel::LogEventAchieve(std::span<const int> questIds) {
    if (questIds.empty()) return;
    AnalyticsEvent event{"achievement", {}};
    // One event carries all the quests: ids 3 and 7 give two parameters, both named "qid".
    for (const int id : questIds) event.parameters.push_back({"qid", id});
    Log(event);
}

void FirebaseModel::LogEventReview(bool isReview) {
    Log({"app_revew", {{"review", isReview ? 1 : 0}}});
}

void FirebaseModel::LogEventRewardAd(std::string rewardTypeName) {
    Log({"reward_ad", {{"reward_type", std::move(rewardTypeName)}}});
}

void FirebaseModel::Log(const AnalyticsEvent& event) {
    // ExistInstance comes first, so logging before the model is in use drops the event without
    // reaching for an instance.
    if (ExistInstance() && Instance().IsReady()) Outside<AnalyticsService>().Log(event);
}

}  // namespace loam
