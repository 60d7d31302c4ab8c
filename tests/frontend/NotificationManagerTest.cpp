#include "frontend/NotificationManager.h"

#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/FakePrograms.h"
#include "platform/services/ScriptedClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Menu visits on the desktop's own notifications, with stand-ins for the session's programs:
// each visit starts a reminder manager; a launch is a new engine on the same data directory.
class ReminderVisits : public ::testing::Test {
protected:
    ReminderVisits() : fakes(dir.path()) {
        registerAllComponents();
        for (const char* program : {"systemd-run", "systemctl", "notify-send"}) {
            fakes.add(program);
        }
    }
    void launch(bool desktopSession) {
        eng.reset();
        eng = std::make_unique<engine::Engine>(engine::EngineConfig{dir.path(), 1, 1.0f / 60.0f});
        clock = eng->addModule<engine::ScriptedClock>();
        clock->set(now);
        engine::DesktopSession session{fakes.path(), desktopSession, desktopSession};
        notifications = eng->addModule<engine::DesktopNotifications>(
            dir.path() / "notifications.json", session);
    }
    // One visit of the menu, an hour after the previous one.
    void visit() {
        now = now.addDays(1.0 / 24.0);
        clock->set(now);
        engine::GameObject* o = eng->createObject("Notifications");
        o->addComponent<NotificationManager>();
        eng->runFrame();
        eng->destroy(o);
        eng->runFrame();
    }
    nlohmann::json scheduledInFile() const {
        std::ifstream in(dir.path() / "notifications.json");
        auto file = nlohmann::json::parse(in, nullptr, false);
        return file.is_object() ? file.value("scheduled", nlohmann::json::array())
                                : nlohmann::json();
    }

    testing_support::TempDir dir;
    engine::test::FakePrograms fakes;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> eng;
    engine::ScriptedClock* clock = nullptr;
    engine::LocalDateTime now = engine::ScriptedClock::kStart; // goes on across launches
    engine::DesktopNotifications* notifications = nullptr;
};

// Many visits over two launches leave one reminder, due two days after the last visit: every
// earlier one had its user timer stopped.
TEST_F(ReminderVisits, OnlyTheLastVisitsReminderWaitsWithItsUserTimer) {
    launch(true);
    for (int i = 0; i < 5; ++i) {
        visit();
    }
    launch(true);
    for (int i = 0; i < 3; ++i) {
        visit();
    }
    notifications->waitForHelpers();

    ASSERT_EQ(notifications->pending().size(), 1u);
    EXPECT_EQ(notifications->pending()[0].notification.fireTime.toString(), "2024-01-03 18:00:00");
    EXPECT_EQ(scheduledInFile().size(), 1u);
    std::set<std::string> set;
    for (const auto& argv : fakes.calls("systemd-run")) {
        for (const auto& a : argv) {
            if (a.starts_with("--unit=")) {
                set.insert(a.substr(7) + ".timer");
            }
        }
    }
    std::set<std::string> stopped;
    for (const auto& argv : fakes.calls("systemctl")) {
        auto units = std::find(argv.begin(), argv.end(), "--");
        ASSERT_NE(units, argv.end());
        EXPECT_EQ(std::vector<std::string>(argv.begin() + 1, units),
                  (std::vector<std::string>{"--user", "--quiet", "stop"}));
        stopped.insert(units + 1, argv.end());
    }
    ASSERT_EQ(set.size(), 8u);
    EXPECT_EQ(stopped.size(), 7u);
    std::set<std::string> left;
    std::set_difference(set.begin(), set.end(), stopped.begin(), stopped.end(),
                        std::inserter(left, left.begin()));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(*left.begin(), scheduledInFile()[0]["timer"].get<std::string>() + ".timer");
}

// Without a desktop session the reminders wait in the file: still one, the last visit's.
TEST_F(ReminderVisits, WithoutASessionTheFileHoldsOneReminder) {
    launch(false);
    for (int i = 0; i < 4; ++i) {
        visit();
    }
    launch(false);
    visit();
    auto scheduled = scheduledInFile();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0]["fireTime"], "2024-01-03 15:00:00");
    EXPECT_TRUE(fakes.calls("systemd-run").empty());
    EXPECT_TRUE(fakes.calls("systemctl").empty());
}

} // namespace
