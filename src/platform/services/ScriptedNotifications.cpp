/*
 * Keeps notification calls in memory, and scriptState() dumps them as JSON. A sent reminder waits
 * in pending_ until a cancel moves its id to cancelled_ or a script's clear drops it without such
 * a record.
 */
#include "platform/services/ScriptedNotifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

void ScriptedNotifications::registerChannel(const NotificationChannel& channel) {
    registrations_.push_back(channel);
}

int ScriptedNotifications::sendNotification(const Notification& notification,
                                            const std::string& channelId) {
    // The stored id and the returned one match because the increment comes last: the first
    // reminder gets 1, the next 2.
    pending_.push_back({nextId_, channelId, notification});
    return nextId_++;
}

void ScriptedNotifications::cancelNotification(int id) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [id](const ScheduledNotification& p) { return p.id == id; });
    // An id that is unknown, already cancelled or cleared is not recorded.
    if (it == pending_.end()) {
        return;
    }
    pending_.erase(it);
    cancelled_.push_back(id);
}

bool ScriptedNotifications::runScriptCommand(const nlohmann::json& command, std::string& error) {
    if (command.contains("clear")) {
        pending_.clear();
        return true;
    }
    error = "notifications: the command is {\"clear\": true}";
    return false;
}

nlohmann::json ScriptedNotifications::scriptState() const {
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : registrations_) {
        channels.push_back(toJson(c));
    }
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& p : pending_) {
        pending.push_back(toJson(p));
    }
    return {{"channels", channels}, {"pending", pending}, {"cancelled", cancelled_}};
}

} // namespace engine
