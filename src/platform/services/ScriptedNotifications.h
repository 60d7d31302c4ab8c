#pragma once
// The local notifications of the sim and the tests: records every channel registration and
// every cancellation, and keeps every reminder sent and not cancelled, shown to no one.
//
// Script commands ("notifications"):
//   {"clear": true}   forgets the pending reminders, as if the desktop had shown them
#include "platform/services/LocalNotifications.h"
#include "platform/services/ScriptedService.h"

namespace engine {

class ScriptedNotifications : public LocalNotifications, public ScriptedService {
public:
    void registerChannel(const NotificationChannel& channel) override;
    int sendNotification(const Notification& notification, const std::string& channelId) override;
    void cancelNotification(int id) override;
    std::vector<ScheduledNotification> pending() const override { return pending_; }
    // Every registration, in order (the same channel may come many times).
    const std::vector<NotificationChannel>& registrations() const { return registrations_; }
    // The ids of the pending reminders cancelled, in order.
    const std::vector<int>& cancelled() const { return cancelled_; }

    std::string_view scriptName() const override { return "notifications"; }
    bool runScriptCommand(const nlohmann::json& command, std::string& error) override;
    nlohmann::json scriptState() const override;

private:
    std::vector<NotificationChannel> registrations_;
    std::vector<ScheduledNotification> pending_;
    std::vector<int> cancelled_;
    int nextId_ = 1;
};

} // namespace engine
