// Reminders that the device shows while the game is not running. Without permission they are silently not shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Singleton.h"

namespace loam {

class NotificationService {
public:
    struct Channel {
        std::string id, name, description;
        int importance = 0;
    };
    struct Notification {
        std::string channelId, title, text, smallIcon, largeIcon;
        int badgeCount = 0;
        // Unix seconds of the device's own clock.
        std::int64_t fireTime = 0;
    };

    // A desktop shows no reminders.
    static std::unique_ptr<NotificationService> MakeDesktop();
    virtual ~NotificationService() = default;

    virtual bool HasPermission(std::string_view permission) = 0;
    virtual void RequestPermission(std::string_view permission) = 0;
    virtual void RegisterChannel(const Channel& channel) = 0;
    // Gives the notification's identifier.
    virtual int Schedule(const Notification& notification) = 0;
    virtual void CancelScheduled() = 0;
    virtual void RemoveShown() = 0;
};

class LocalNotificationManager : public SingletonBase<LocalNotificationManager> {
public:
    static constexpr const char* ChannelIdNotice = "notice";
    static constexpr const char* NotifyIconSmall = "icon_small";
    static constexpr const char* NotifyIconLarge = "icon_large";

    void RegisterNoticeChannel(std::string title, std::string description);
    // Fires `elapsedTime` seconds from now by the device's clock, whatever the game's clock says.
    int AddSchedule(std::string title, std::string message, int badgeCount, int elapsedTime);
    void ClearAll();

private:
    void OnInit() override;
};

}  // namespace loam
