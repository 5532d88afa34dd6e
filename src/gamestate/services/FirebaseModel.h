// Analytics and push messages. No event reaches the service before it has reported itself ready: earlier ones are
// dropped, not queued. The player's opt-in switches the service's collection, not the events handed to it.
#pragma once

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/Singleton.h"

namespace loam {

struct AnalyticsEvent {
    struct Parameter {
        std::string name;
        std::variant<int, std::string> value;

        bool operator==(const Parameter&) const = default;
    };

    std::string name;
    // Several may share a name.
    std::vector<Parameter> parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsService {
public:
    static constexpr int Available = 0;

    // A desktop is ready at once and records nothing.
    static std::unique_ptr<AnalyticsService> MakeDesktop();
    virtual ~AnalyticsService() = default;

    // Calls back once, on any thread.
    virtual void CheckDependencies(std::function<void(int status)> onChecked) = 0;
    virtual void SetCollecting(bool isCollecting) = 0;
    virtual void DeleteCollectedData() = 0;
    virtual void SetPushRegistration(bool isAllowed) = 0;
    virtual void Log(const AnalyticsEvent& event) = 0;
};

class FirebaseModel : public SingletonBase<FirebaseModel> {
public:
    // `onCheck` may run on another thread.
    void CheckReady(std::function<void(bool isReady)> onCheck = {});
    bool IsReadyChecked() const { return *m_Status != Unchecked; }
    bool IsReady() const { return *m_Status == AnalyticsService::Available; }
    // Meaningful once the check has finished.
    int StartupStatus() const { return *m_Status; }

    // Opting out also deletes what has been collected.
    static void SetOptInAnalytics(bool isOptIn);
    static void OptInPushNotification(bool isOptIn);

    static void LogEventOnAppOpen();
    static void LogEventAchieve(std::span<const int> questIds);
    static void LogEventReview(bool isReview);
    static void LogEventRewardAd(std::string rewardTypeName);

private:
    static constexpr int Unchecked = std::numeric_limits<int>::min();

    static void Log(const AnalyticsEvent& event);

    // One word, shared with the check, so that its thread neither shows half a result nor writes to a dead model.
    std::shared_ptr<std::atomic<int>> m_Status = std::make_shared<std::atomic<int>>(Unchecked);
};

}  // namespace loam
