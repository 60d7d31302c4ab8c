/*
 * Drives two platform services from one component: created() brings up the social network, and
 * start() registers the notification channel and then schedules the reminder on it. The services
 * are looked up again by each method and may be absent; the work is then skipped, with a warning
 * except in log-in and log-out. The channel, the reminder, log-in and log-out are also bound by
 * name, so each can be triggered apart from start().
 */
#include "frontend/NotificationManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Clock.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Localization.h"
#include "platform/services/SocialNetwork.h"

namespace {

// One id ties three steps together: the channel is registered under it, the reminder is sent to
// it, and pending reminders are recognized by it. Changing it leaves reminders already pending
// under the old id out of reach of the withdrawal below.
constexpr const char* kChannelId = "channel_id";
constexpr double kReminderDays = 2.0;
// The platform's high importance and private lock-screen visibility.
constexpr int kImportanceHigh = 4;
constexpr int kVisibilityPrivate = 0;

} // namespace

void NotificationManager::reflect(engine::Reflect<NotificationManager>& r) {
    r.field("_titleNotification", &NotificationManager::_titleNotification)
        .field("_NotificationDescription", &NotificationManager::_NotificationDescription)
        .op("CreateNotificationChannel", &NotificationManager::CreateNotificationChannel)
        .op("SendNotification", &NotificationManager::SendNotification)
        .op("FacebookLogin", &NotificationManager::FacebookLogin)
        .op("FacebookLogout", &NotificationManager::FacebookLogout);
}

void NotificationManager::created() {
    auto* social = engine().module<engine::SocialNetwork>();
    if (!social) {
        engine::Log::warning("NotificationManager: no social network");
        return;
    }
    if (social->isInitialized()) {
        social->activateApp();
        return;
    }
    // The network outlives the scene; the completion reaches it, not this component.
    social->init([social] {
        // The state is asked again here because the completion carries no result of its own.
        if (social->isInitialized()) {
            social->activateApp();
        } else {
            engine::Log::info("NDeu");
        }
    });
}

void NotificationManager::start() {
    // The channel comes first, because SendNotification() refers to it by id alone.
    CreateNotificationChannel();
    SendNotification();
}

void NotificationManager::CreateNotificationChannel() {
    auto* notifications = engine().module<engine::LocalNotifications>();
    if (!notifications) {
        engine::Log::warning("NotificationManager: no local notifications");
        return;
    }
    engine::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = kImportanceHigh;
    channel.lockScreenVisibility = kVisibilityPrivate;
    notifications->registerChannel(channel);
}

void NotificationManager::SendNotification() {
    auto* notifications = engine().module<engine::LocalNotifications>();
    auto* clock = engine().module<engine::Clock>();
    if (!notifications || !clock) {
        engine::Log::warning("NotificationManager: no local notifications or clock");
        return;
    }
    auto* texts = engine().module<engine::Localization>();
    engine::Notification n;
    // Without a text lookup the reminder is still scheduled, with an empty title and body.
    n.title = texts ? texts->text(_titleNotification) : std::string();
    n.text = texts ? texts->text(_NotificationDescription) : std::string();
    // A visit on Monday at 18:00 sets the reminder for Wednesday at 18:00; another on Tuesday at
    // 09:00 replaces it with one for Thursday at 09:00.
    n.fireTime = clock->now().addDays(kReminderDays);
    // One reminder waits at a time, two days after the latest visit: the one of an earlier visit
    // is withdrawn before this one is scheduled, rather than piling up one per visit.
    for (const auto& earlier : notifications->pending()) {
        // Notifications pending on other channels are left alone.
        if (earlier.channelId == kChannelId) {
            notifications->cancelNotification(earlier.id);
        }
    }
    notifications->sendNotification(n, kChannelId);
}

void NotificationManager::FacebookLogin() {
    if (auto* social = engine().module<engine::SocialNetwork>()) {
        social->logInWithReadPermissions({"public_profile"});
    }
}

void NotificationManager::FacebookLogout() {
    if (auto* social = engine().module<engine::SocialNetwork>()) {
        social->logOut();
    }
}
