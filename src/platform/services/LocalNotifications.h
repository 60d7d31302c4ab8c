#pragma once
// Local notifications: channels that group them, and reminders scheduled for a local time that
// are shown by the desktop even when the game is not running.
#include "platform/core/Module.h"
#include "platform/services/Clock.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

// How a group of notifications behaves; registering an id again replaces its values.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0; // 0 none .. 3 default, 4 high, 5 urgent
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int> vibrationPattern; // milliseconds, off and on in turn
    int lockScreenVisibility = 0;      // -1 secret, 0 private, 1 public
};

// One reminder. Options the desktop has no use for stay at their empty or zero values.
struct Notification {
    std::string title;
    std::string text;
    LocalDateTime fireTime; // local wall-clock time
    std::string smallIcon;
    std::string largeIcon;
    std::string group;
    std::string sortKey;
    std::string intentData;
    int number = 0;
    bool shouldAutoCancel = false;
    double repeatIntervalSeconds = 0.0; // 0: fires once
};

// A reminder that has been sent and not shown yet.
struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
};

class LocalNotifications : public Module {
public:
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Schedules the reminder on the channel; its id. It comes in addition to those pending.
    virtual int sendNotification(const Notification& notification,
                                 const std::string& channelId) = 0;
    // Withdraws a pending reminder, so that it is never shown; an unknown id is ignored.
    virtual void cancelNotification(int id) = 0;
    virtual std::vector<ScheduledNotification> pending() const = 0;
};

// The stored and scripted forms of the records. Reading fills what is present and well typed and
// leaves the rest at its default; false when `j` is not an object or a required field is missing.
nlohmann::json toJson(const NotificationChannel& channel);
nlohmann::json toJson(const ScheduledNotification& scheduled);
bool fromJson(const nlohmann::json& j, NotificationChannel& channel);
bool fromJson(const nlohmann::json& j, ScheduledNotification& scheduled);

} // namespace engine
