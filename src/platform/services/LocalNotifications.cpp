/*
 * Converts notification channels and scheduled reminders to JSON and back. Writing puts out each
 * field; reading goes through take, which passes over absent or badly typed fields, so that only a
 * channel's id and a reminder's fire time are required. The key names are the link between the two
 * directions and must be changed in both together.
 */
#include "platform/services/LocalNotifications.h"

#include "platform/core/DataLimits.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Stores the value of `key` in `out` if it has the type of T, and otherwise leaves `out` as it
// was. The branch is picked at compile time; a T other than the four handled here would compile
// and store nothing.
template <class T> void take(const nlohmann::json& j, const char* key, T& out) {
    if (!j.contains(key)) {
        return;
    }
    const nlohmann::json& v = j[key];
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) {
            out = v.get<bool>();
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) {
            out = v.get<std::string>();
        }
    } else if constexpr (std::is_same_v<T, int>) {
        // A number past an int's range is not cut down to some other number.
        std::int32_t whole = 0;
        if (jsonToInt32(v, whole)) {
            out = whole;
        }
    } else if constexpr (std::is_same_v<T, double>) {
        // Whole numbers pass as well, so 60 is read as 60.0.
        if (v.is_number()) {
            out = v.get<double>();
        }
    }
}

} // namespace

nlohmann::json toJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", c.importance},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern},
            {"lockScreenVisibility", c.lockScreenVisibility}};
}

nlohmann::json toJson(const ScheduledNotification& s) {
    const Notification& n = s.notification;
    // The record and its notification are flattened into one object, and channelId is stored under
    // "channel".
    return {{"id", s.id},
            {"channel", s.channelId},
            {"title", n.title},
            {"text", n.text},
            {"fireTime", n.fireTime.toString()},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"group", n.group},
            {"sortKey", n.sortKey},
            {"intentData", n.intentData},
            {"number", n.number},
            {"shouldAutoCancel", n.shouldAutoCancel},
            {"repeatIntervalSeconds", n.repeatIntervalSeconds}};
}

bool fromJson(const nlohmann::json& j, NotificationChannel& c) {
    // Testing contains first is required, since operator[] on a const object must not be given a
    // missing key.
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string()) {
        return false;
    }
    take(j, "id", c.id);
    take(j, "name", c.name);
    take(j, "description", c.description);
    take(j, "importance", c.importance);
    take(j, "canBypassDnd", c.canBypassDnd);
    take(j, "canShowBadge", c.canShowBadge);
    take(j, "enableLights", c.enableLights);
    take(j, "enableVibration", c.enableVibration);
    take(j, "lockScreenVisibility", c.lockScreenVisibility);
    // Unlike the other optional fields, the pattern is emptied even when the key is absent, so
    // nothing the caller's channel held before is mixed with the values read.
    c.vibrationPattern.clear();
    if (j.contains("vibrationPattern") && j["vibrationPattern"].is_array()) {
        for (const auto& v : j["vibrationPattern"]) {
            std::int32_t ms = 0;
            // An entry that jsonToInt32 refuses is left out; the rest of the pattern is kept.
            if (jsonToInt32(v, ms)) {
                c.vibrationPattern.push_back(ms);
            }
        }
    }
    return true;
}

bool fromJson(const nlohmann::json& j, ScheduledNotification& s) {
    if (!j.is_object() || !j.contains("fireTime") || !j["fireTime"].is_string()) {
        return false;
    }
    // The time is parsed before anything is written to `s`, so a false return leaves the caller's
    // record unchanged.
    auto fire = LocalDateTime::parse(j["fireTime"].get<std::string>());
    if (!fire) {
        return false;
    }
    Notification& n = s.notification;
    n.fireTime = *fire;
    // The id is optional here: without one, `s` keeps the id it came with.
    take(j, "id", s.id);
    take(j, "channel", s.channelId);
    take(j, "title", n.title);
    take(j, "text", n.text);
    take(j, "smallIcon", n.smallIcon);
    take(j, "largeIcon", n.largeIcon);
    take(j, "group", n.group);
    take(j, "sortKey", n.sortKey);
    take(j, "intentData", n.intentData);
    take(j, "number", n.number);
    take(j, "shouldAutoCancel", n.shouldAutoCancel);
    take(j, "repeatIntervalSeconds", n.repeatIntervalSeconds);
    return true;
}

} // namespace engine
