/*
 * Puts the game's notices through whichever NotificationService the program runs with. Permission
 * is asked for when the manager is created; the channel is registered separately, and scheduled
 * notices name that same channel. Android shows no notice whose channel is not registered, so
 * RegisterNoticeChannel has to come before a notice is due.
 */
#include "framework/core/LocalNotificationManager.h"

#include "engine/core/Environment.h"
#include "framework/core/Outside.h"

namespace loam {
namespace {

constexpr std::string_view Permission = "android.permission.POST_NOTIFICATIONS";
constexpr int ImportanceHigh = 4;

// A service that shows nothing. It claims to have permission, so OnInit does not ask, and it still
// hands out rising ids from 1, so callers get a distinct id for each notice.
class DesktopNotifications final : public NotificationService {
public:
    bool HasPermission(std::string_view) override { return true; }
    void RequestPermission(std::string_view) override {}
    void RegisterChannel(const Channel&) override {}
    int Schedule(const Notification&) override { return ++m_LastId; }
    void CancelScheduled() override {}
    void RemoveShown() override {}

private:
    int m_LastId = 0;
};

}  // namespace

std::unique_ptr<NotificationService> NotificationService::MakeDesktop() {
    return std::make_unique<DesktopNotifications>();
}

void LocalNotificationManager::OnInit() {
    auto& service = Outside<NotificationService>();
    if (!service.HasPermission(Permission)) service.RequestPermission(Permission);
}

void LocalNotificationManager::RegisterNoticeChannel(std::string title, std::string description) {
    Outside<NotificationService>().RegisterChannel(
        {ChannelIdNotice, std::move(title), std::move(description), ImportanceHigh});
}

// The wall clock is cut to whole seconds before elapsedTime, also in seconds, is added: a clock of
// 90,500 and an elapsedTime of 60 give 150.
int LocalNotificationManager::AddSchedule(std::string title, std::string message, int badgeCount, int elapsedTime) {
    return Outside<NotificationService>().Schedule({.channelId = ChannelIdNotice,
                                                    .title = std::move(title),
                                                    .text = std::move(message),
                                                    .smallIcon = NotifyIconSmall,
                                                    .largeIcon = NotifyIconLarge,
                                                    .badgeCount = badgeCount,
                                                    .fireTime = Env().wallClock() / 1000 + elapsedTime});
}

// Covers both the notices still to come and those already on display, as cancelling the first does
// not remove the second.
void LocalNotificationManager::ClearAll() {
    Outside<NotificationService>().CancelScheduled();
    Outside<NotificationService>().RemoveShown();
}

}  // namespace loam
