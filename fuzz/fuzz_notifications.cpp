// The reminders file as the player's disk may hold it: read at start (due reminders kept, as no
// desktop session is there to show them), a reminder sent, and the file read again as written:
// the same reminders, each with its own id from 1 up.
#include "FuzzSupport.h"

#include "platform/core/Engine.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/ScriptedClock.h"

#include <cstdlib>
#include <fstream>
#include <set>

namespace {

void checkIds(const std::vector<engine::ScheduledNotification>& pending) {
    std::set<int> ids;
    for (const auto& p : pending) {
        if (p.id < 1 || !ids.insert(p.id).second) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static engine::Engine* eng = [] {
        auto* e = new engine::Engine(engine::EngineConfig{KC_ASSETS_DIR, 1, 1.0f / 60.0f});
        e->addModule<engine::ScriptedClock>()->set(
            *engine::LocalDateTime::parse("2024-06-01 12:00:00"));
        return e;
    }();
    const auto dir = fuzz::scratchDir() / "notifications";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    const auto file = dir / "notifications.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // No session bus, no helper programs: nothing is started, everything stays in the file.
    const engine::DesktopSession session{"", false, false};
    std::vector<engine::ScheduledNotification> sent;
    {
        engine::DesktopNotifications n(file, session);
        n.attached(*eng);
        engine::Notification reminder;
        reminder.title = "Volte";
        reminder.fireTime = *engine::LocalDateTime::parse("2024-06-03 12:00:00");
        n.sendNotification(reminder, "channel_id");
        sent = n.pending();
        checkIds(sent);
    }
    engine::DesktopNotifications again(file, session);
    again.attached(*eng);
    const auto read = again.pending();
    checkIds(read);
    if (read.size() != sent.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (read[i].id != sent[i].id || read[i].channelId != sent[i].channelId ||
            read[i].notification.title != sent[i].notification.title ||
            read[i].notification.fireTime != sent[i].notification.fireTime) {
            std::abort();
        }
    }
    return 0;
}
