#include "platform/services/DesktopNotifications.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/FakePrograms.h"
#include "platform/services/ScriptedClock.h"
#include "platform/storage/StorageTestDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::FakePrograms;

const NotificationChannel kChannel{
    "channel_id", "Default Channel", "Generic notifications", 4, false, false, false, false, {}, 0};

Notification reminder(const std::string& title, const std::string& text, const char* when) {
    Notification n;
    n.title = title;
    n.text = text;
    n.fireTime = *LocalDateTime::parse(when);
    return n;
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    DesktopNotificationsTest() : fakes(dir.path()) {
        fakes.add("systemd-run");
        fakes.add("notify-send");
    }
    // A launch of the game at `now`; `bus` says whether the desktop session is reachable.
    DesktopNotifications* launch(const char* now, bool bus) {
        eng = std::make_unique<Engine>(EngineConfig{dir.path(), 1, 1.0f / 60.0f});
        eng->addModule<ScriptedClock>()->set(*LocalDateTime::parse(now));
        DesktopSession session{fakes.path(), bus, bus};
        return eng->addModule<DesktopNotifications>(dir / "notifications.json", session);
    }
    test::StorageTestDir dir;
    FakePrograms fakes;
    LogCapture log;
    std::unique_ptr<Engine> eng;
};

TEST_F(DesktopNotificationsTest, HandsEachReminderToAUserTimerWithTitleAndBodyAsArguments) {
    DesktopNotifications* n = launch("2024-01-01 10:00:00", true);
    n->registerChannel(kChannel);
    const std::string title = "-n Volte \"já\"; rm -rf ~ `x`";
    const std::string body = "Chute a bola!\n'Agora' & <b>já</b> | cat";
    n->sendNotification(reminder(title, body, "2024-01-03 10:00:00"), "channel_id");
    n->sendNotification(reminder("Segundo", "Custa $5", "2024-01-03 11:00:00"), "channel_id");
    n->waitForHelpers();

    auto timers = fakes.calls("systemd-run");
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_TRUE(fakes.calls("notify-send").empty()) << "nothing is due yet";
    std::vector<std::string>* first = nullptr;
    std::vector<std::string>* second = nullptr;
    for (auto& argv : timers) {
        (std::find(argv.begin(), argv.end(), title) != argv.end() ? first : second) = &argv;
    }
    ASSERT_TRUE(first && second);
    std::vector<std::string>& a = *first;
    EXPECT_EQ(a[0], fakes.program("systemd-run"));
    EXPECT_NE(std::find(a.begin(), a.end(), "--user"), a.end());
    EXPECT_NE(std::find(a.begin(), a.end(), "--on-calendar=2024-01-03 10:00:00"), a.end());
    // The command after "--": the notifier with its options, "--", then title and body verbatim.
    auto cmd = std::find(a.begin(), a.end(), "--");
    ASSERT_NE(cmd, a.end());
    std::vector<std::string> command(cmd + 1, a.end());
    EXPECT_EQ(command,
              (std::vector<std::string>{fakes.program("notify-send"), "--app-name=Kick Chain",
                                        "--urgency=normal", "--", title, body}));
    // The service manager would read "$5" as a variable; "$$" hands it a plain dollar sign.
    EXPECT_EQ(second->back(), "Custa $$5");

    // The reminders outlive the program: a later launch still holds both, with their timers.
    n = launch("2024-01-02 09:00:00", true);
    EXPECT_EQ(n->pending().size(), 2u);
    // Once due, the timer has shown them; the game does not show them a second time.
    n = launch("2024-01-04 09:00:00", true);
    n->waitForHelpers();
    EXPECT_TRUE(n->pending().empty());
    EXPECT_TRUE(fakes.calls("notify-send").empty());
}

TEST_F(DesktopNotificationsTest, WithoutASessionBusKeepsTheReminderForTheNextStart) {
    DesktopNotifications* n = launch("2024-01-01 10:00:00", false);
    n->registerChannel(kChannel);
    n->sendNotification(reminder("Volte", "Chute; a bola", "2024-01-03 10:00:00"), "channel_id");
    n->waitForHelpers();
    EXPECT_TRUE(fakes.calls("systemd-run").empty());
    EXPECT_EQ(log.count("Notifications: no session bus; the reminder for 2024-01-03 10:00:00 is "
                        "kept and shown at the next start"),
              1);

    // Not due yet: kept quietly.
    n = launch("2024-01-03 09:59:59", true);
    EXPECT_EQ(n->pending().size(), 1u);
    // Due, but still no bus: kept, one line.
    log.clear();
    n = launch("2024-01-03 10:00:00", false);
    EXPECT_EQ(n->pending().size(), 1u);
    EXPECT_EQ(log.count("Notifications: 1 due reminder(s) kept; no notification service to show "
                        "them"),
              1);
    // Due with a bus: shown once, through the notifier, and gone.
    n = launch("2024-01-04 08:00:00", true);
    n->waitForHelpers();
    auto shown = fakes.calls("notify-send");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::vector<std::string>(shown[0].end() - 3, shown[0].end()),
              (std::vector<std::string>{"--", "Volte", "Chute; a bola"}));
    EXPECT_TRUE(n->pending().empty());
    n = launch("2024-01-05 08:00:00", true);
    n->waitForHelpers();
    EXPECT_EQ(fakes.calls("notify-send").size(), 1u);
}

TEST_F(DesktopNotificationsTest, AFailedTimerLeavesTheReminderToTheGame) {
    fakes.add("systemd-run", 1);
    DesktopNotifications* n = launch("2024-01-01 10:00:00", true);
    n->sendNotification(reminder("Volte", "Agora", "2024-01-03 10:00:00"), "channel_id");
    n->waitForHelpers();
    EXPECT_EQ(log.count("Notifications: the user timer could not be set (exit 1); the reminder is "
                        "shown at the next start"),
              1);
    n = launch("2024-01-03 10:00:01", true);
    n->waitForHelpers();
    EXPECT_EQ(fakes.calls("notify-send").size(), 1u);
}

// The unit each reminder's timer was given, by the reminder's body text.
std::map<std::string, std::string> timerUnits(const FakePrograms& fakes) {
    std::map<std::string, std::string> units;
    for (const auto& argv : fakes.calls("systemd-run")) {
        for (const auto& a : argv) {
            if (a.starts_with("--unit=")) {
                units[argv.back()] = a.substr(7);
            }
        }
    }
    return units;
}

TEST_F(DesktopNotificationsTest, ACancelledReminderHasItsUserTimerStopped) {
    fakes.add("systemctl");
    DesktopNotifications* n = launch("2024-01-01 10:00:00", true);
    int first = n->sendNotification(reminder("Volte", "Um", "2024-01-03 10:00:00"), "channel_id");
    // Cancelled while its timer is still being set: that timer is stopped all the same.
    n->cancelNotification(first);
    int second =
        n->sendNotification(reminder("Volte", "Dois", "2024-01-03 11:00:00"), "channel_id");
    int third = n->sendNotification(reminder("Volte", "Tres", "2024-01-03 12:00:00"), "channel_id");
    n->waitForHelpers();
    n->cancelNotification(second);
    n->cancelNotification(999);
    n->waitForHelpers();

    auto units = timerUnits(fakes);
    ASSERT_EQ(units.size(), 3u);
    auto stops = fakes.calls("systemctl");
    const std::string systemctl = fakes.program("systemctl");
    EXPECT_EQ((std::set<std::vector<std::string>>(stops.begin(), stops.end())),
              (std::set<std::vector<std::string>>{
                  {systemctl, "--user", "--quiet", "stop", "--", units["Um"] + ".timer"},
                  {systemctl, "--user", "--quiet", "stop", "--", units["Dois"] + ".timer"}}));
    ASSERT_EQ(n->pending().size(), 1u);
    EXPECT_EQ(n->pending()[0].id, third);
    // The file says the same to the next launch.
    n = launch("2024-01-02 10:00:00", true);
    ASSERT_EQ(n->pending().size(), 1u);
    EXPECT_EQ(n->pending()[0].notification.text, "Tres");
}

TEST_F(DesktopNotificationsTest, WithoutATimerTheFileKeepsOnlyTheRemindersNotCancelled) {
    fakes.add("systemctl");
    DesktopNotifications* n = launch("2024-01-01 10:00:00", false);
    int first = n->sendNotification(reminder("Volte", "Um", "2024-01-03 10:00:00"), "channel_id");
    n->cancelNotification(first);
    n->sendNotification(reminder("Volte", "Dois", "2024-01-03 11:00:00"), "channel_id");
    n->waitForHelpers();
    EXPECT_TRUE(fakes.calls("systemctl").empty());

    std::ifstream in(dir / "notifications.json");
    auto file = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(file.is_object());
    ASSERT_EQ(file["scheduled"].size(), 1u);
    EXPECT_EQ(file["scheduled"][0]["text"], "Dois");
    // Once due, only the one left is shown.
    n = launch("2024-01-04 10:00:00", true);
    n->waitForHelpers();
    auto shown = fakes.calls("notify-send");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].back(), "Dois");
}

// The units come back from a file in the data directory: only the game's own reminder timers are
// stopped, all those cancelled in one frame by one call.
TEST_F(DesktopNotificationsTest, OnlyTheGamesOwnTimersAreStopped) {
    fakes.add("systemctl");
    {
        std::ofstream out(dir / "notifications.json");
        out << R"({"nextId": 4, "channels": [], "scheduled": [
            {"id": 1, "channel": "channel_id", "fireTime": "2024-01-03 10:00:00",
             "timer": "kickchain-reminder-77-1-1704276000"},
            {"id": 2, "channel": "channel_id", "fireTime": "2024-01-03 11:00:00",
             "timer": "pipewire"},
            {"id": 3, "channel": "channel_id", "fireTime": "2024-01-03 12:00:00",
             "timer": "kickchain-reminder-77-3-1704283200"}]})";
    }
    DesktopNotifications* n = launch("2024-01-01 10:00:00", true);
    ASSERT_EQ(n->pending().size(), 3u);
    for (int id : {1, 2, 3}) {
        n->cancelNotification(id);
    }
    n->frameEnd(0.0f);
    n->waitForHelpers();
    EXPECT_TRUE(n->pending().empty());
    EXPECT_EQ(fakes.calls("systemctl"),
              (std::vector<std::vector<std::string>>{
                  {fakes.program("systemctl"), "--user", "--quiet", "stop", "--",
                   "kickchain-reminder-77-1-1704276000.timer",
                   "kickchain-reminder-77-3-1704283200.timer"}}));
    EXPECT_EQ(log.count("Notifications: \"pipewire\" is not a reminder timer of the game; it is "
                        "left alone"),
              1);
}

// A file of the wrong shape, or none a data file can be, is damaged: moved aside under a
// timestamped name with a warning naming it, and the game starts with no reminders (a JSON type
// error used to escape and abort every start).
TEST_F(DesktopNotificationsTest, ADamagedFileIsMovedAsideAndTheGameGoesOn) {
    const fs::path file = dir / "notifications.json";
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    auto text = [&](const std::string& t) { return [&, t] { test::writeBytes(file, t); }; };
    const Case cases[] = {
        {"next id a text", text(R"({"nextId": "x"})")},
        {"next id 0", text(R"({"nextId": 0})")},
        {"next id past an int", text(R"({"nextId": 2147483648})")},
        {"channels not a list", text(R"({"channels": {"id": "channel_id"}})")},
        {"channel without an id", text(R"({"channels": [{"name": "x"}]})")},
        {"reminder id a text",
         text(R"({"scheduled": [{"id": "1", "fireTime": "2024-01-03 10:00:00"}]})")},
        {"reminder without a time", text(R"({"scheduled": [{"id": 1, "fireTime": "tomorrow"}]})")},
        {"timer a number",
         text(R"({"scheduled": [{"id": 1, "fireTime": "2024-01-03 10:00:00", "timer": 5}]})")},
        {"a list", text("[1, 2]")},
        {"cut short", text(R"({"nextId": 3, "chan)")},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"huge",
         [&] {
             test::writeBytes(file, R"({"nextId": 1, "x": ")");
             fs::resize_file(file, 64u << 20);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& aside : dir.filesStartingWith("notifications.json")) {
            fs::remove(aside);
        }
        c.plant();
        log.clear();
        DesktopNotifications* n = launch("2024-01-01 10:00:00", true);
        EXPECT_TRUE(n->pending().empty());
        auto aside = dir.filesStartingWith("notifications.json.damaged-2");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& warning = log.lines()[0].text;
        EXPECT_EQ(warning.rfind("Notifications: " + file.string() + ": ", 0), 0u) << warning;
        EXPECT_NE(warning.find("moved it to " + aside[0].string() +
                               " and starting with no "
                               "reminders"),
                  std::string::npos)
            << warning;
        // The game goes on with a file of its own.
        int id =
            n->sendNotification(reminder("Volte", "Agora", "2024-01-03 10:00:00"), "channel_id");
        n->waitForHelpers();
        EXPECT_EQ(id, 1);
        EXPECT_EQ(launch("2024-01-02 10:00:00", true)->pending().size(), 1u);
    }
}

// Ids stay within an int however far the stored next id has run: past the largest they start
// again at 1, skipping any a waiting reminder has.
TEST_F(DesktopNotificationsTest, ReminderIdsStayInRangeAndDistinct) {
    test::writeBytes(dir / "notifications.json",
                     R"({"nextId": 2147483647, "scheduled": [{"id": 1, "channel": "channel_id",
                         "fireTime": "2024-01-09 10:00:00"}]})");
    DesktopNotifications* n = launch("2024-01-01 10:00:00", false);
    ASSERT_EQ(n->pending().size(), 1u);
    int a = n->sendNotification(reminder("A", "a", "2024-01-03 10:00:00"), "channel_id");
    int b = n->sendNotification(reminder("B", "b", "2024-01-03 11:00:00"), "channel_id");
    EXPECT_EQ(a, 2147483647);
    EXPECT_EQ(b, 2);
    n = launch("2024-01-01 11:00:00", false);
    EXPECT_EQ(n->pending().size(), 3u);
    EXPECT_EQ(n->sendNotification(reminder("C", "c", "2024-01-03 12:00:00"), "channel_id"), 3);
    EXPECT_TRUE(dir.filesStartingWith("notifications.json.damaged").empty());

    // Two reminders under one id in an edited file (found by the fuzz program): both are kept,
    // the later under an id of its own.
    test::writeBytes(dir / "notifications.json",
                     R"({"nextId": 3, "scheduled": [
                         {"id": 1, "fireTime": "2024-01-09 10:00:00"},
                         {"id": 1, "fireTime": "2024-01-10 10:00:00"}]})");
    n = launch("2024-01-01 12:00:00", false);
    ASSERT_EQ(n->pending().size(), 2u);
    EXPECT_EQ(n->pending()[0].id, 1);
    EXPECT_EQ(n->pending()[1].id, 3);
    n->cancelNotification(1);
    ASSERT_EQ(n->pending().size(), 1u);
    EXPECT_EQ(n->pending()[0].notification.fireTime, *LocalDateTime::parse("2024-01-10 10:00:00"));
}

// The file is written through a temporary file of its own, made anew: a link planted under the
// old fixed temporary name, or under the file's own, is replaced, never written through.
TEST_F(DesktopNotificationsTest, APlantedLinkIsNeverWrittenThrough) {
    const fs::path victim = dir / "victim.txt";
    test::writeBytes(victim, "keep me");
    fs::create_symlink(victim, dir / "notifications.json.tmp");
    fs::create_symlink(victim, dir / "notifications.json");
    // A write cut short by a kill, from an earlier run.
    test::writeBytes(dir / ".notifications.json.tmp-99999-0", "{\"nextId\"");
    DesktopNotifications* n = launch("2024-01-01 10:00:00", false);
    EXPECT_TRUE(dir.filesStartingWith(".notifications.json.tmp-").empty());
    n->registerChannel(kChannel);
    n->sendNotification(reminder("Volte", "Agora", "2024-01-03 10:00:00"), "channel_id");
    EXPECT_EQ(test::readBytes(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(dir / "notifications.json"));
    EXPECT_EQ(launch("2024-01-01 11:00:00", false)->pending().size(), 1u);
    EXPECT_TRUE(dir.filesStartingWith(".notifications.json.tmp-").empty());
}

} // namespace
} // namespace engine
