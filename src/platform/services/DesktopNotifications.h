#pragma once
// Local notifications on a Linux desktop. Channels and reminders are kept in a file of the data
// directory, so a reminder outlives the program. Each reminder is handed to a transient systemd
// user timer (`systemd-run --user`) that shows it at its time through the freedesktop
// notification service (libnotify's `notify-send`), whether or not the game is running; a
// cancelled reminder's timer is stopped (`systemctl --user stop`). Where there is no session bus
// or no user manager, the reminder stays in the file and the next start of the game shows it
// once it is due.
#include "platform/services/LocalNotifications.h"
#include "platform/services/Process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// What the desktop session offers, read from the process environment or given by a test.
struct DesktopSession {
    std::string searchPath;   // where the helper programs are looked up (PATH's form)
    bool sessionBus = false;  // a session bus to reach the notification service
    bool systemdUser = false; // a systemd user manager to hold timers

    static DesktopSession fromEnvironment();
};

class DesktopNotifications : public LocalNotifications {
public:
    static constexpr const char* kAppName = "Kick Chain";

    DesktopNotifications(std::filesystem::path file, DesktopSession session);

    // Loads the file and shows the reminders that fell due while the game was closed.
    void attached(Engine& engine) override;
    // Collects the helpers that have ended.
    void frameEnd(float realDeltaSeconds) override;
    void quitting() override { waitForHelpers(); }

    void registerChannel(const NotificationChannel& channel) override;
    int sendNotification(const Notification& notification, const std::string& channelId) override;
    void cancelNotification(int id) override;
    std::vector<ScheduledNotification> pending() const override;

    // Blocks until every helper started so far has ended (the timers of cancelled reminders are
    // stopped first).
    void waitForHelpers();

    // The argument vectors of the helpers: the notifier showing one reminder now, and the
    // user timer that runs that notifier at the reminder's time.
    static std::vector<std::string> notifierArgs(const std::string& notifier,
                                                 const NotificationChannel* channel,
                                                 const Notification& n);
    static std::vector<std::string> timerArgs(const std::string& systemdRun,
                                              const std::string& unit,
                                              const std::vector<std::string>& command,
                                              const LocalDateTime& when);
    // The user manager stopping the timers of `units` (the names given to timerArgs).
    static std::vector<std::string> stopArgs(const std::string& systemctl,
                                             const std::vector<std::string>& units);

private:
    struct Entry {
        ScheduledNotification scheduled;
        std::string timerUnit; // the user timer that shows it; empty when the game must
    };
    struct Helper {
        ChildProcess process;
        int entryId = 0; // the reminder whose timer it sets; 0 for a notifier
        std::string unit;
    };

    void load();
    void store() const;
    // A reminder id no pending reminder has.
    int takeId();
    void showDue();
    void finished(const Helper& helper, int exitCode);
    bool showNow(const Entry& entry);
    void stopCancelledTimers();
    const NotificationChannel* channel(const std::string& id) const;

    std::filesystem::path file_;
    DesktopSession session_;
    Engine* engine_ = nullptr;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    std::vector<Helper> helpers_;
    // Timers of cancelled reminders, stopped together at the end of the frame.
    std::vector<std::string> timersToStop_;
    int nextId_ = 1;
};

} // namespace engine
