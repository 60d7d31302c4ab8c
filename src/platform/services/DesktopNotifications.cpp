/*
 * Keeps local reminders and their channels in a JSON file and gets them onto the desktop with
 * command-line helpers. A new reminder is saved first without a timer, while systemd-run is
 * started to set a user timer that will run notify-send. Once that helper exits with 0, frameEnd
 * or waitForHelpers records the unit name in the entry. At attach the file is loaded and due
 * entries are settled: those with a recorded timer are dropped, the others are shown directly or
 * kept. Cancelled timers are queued and stopped together, so one of those two methods has to run
 * after a cancel for the stop to happen.
 */
#include "platform/services/DesktopNotifications.h"

#include "platform/core/DataLimits.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kNotifier = "notify-send";
constexpr const char* kSystemdRun = "systemd-run";
constexpr const char* kSystemctl = "systemctl";
// Both the name building in sendNotification and the check in isReminderUnit use this prefix.
// Changing it makes timers already saved under the old one fail that check, so cancelling them
// would no longer stop them.
constexpr const char* kUnitPrefix = "kickchain-reminder-";

// An error while looking, such as a directory that may not be entered, counts as "not there"
// instead of throwing.
bool pathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// Importance 5 and above is critical, 3 and 4 are normal, 2 and below is low.
const char* urgencyOf(int importance) {
    if (importance >= 5) {
        return "critical";
    }
    return importance <= 2 ? "low" : "normal";
}

// The service manager expands "$NAME" in the command of a unit; "$$" keeps a dollar sign.
std::string literalForUnit(const std::string& s) {
    // "Win $5" becomes "Win $$5", which the service manager turns back into "Win $5" when the
    // timer fires.
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        out += c;
        if (c == '$') {
            out += '$';
        }
    }
    return out;
}

// Reminder ids run from 1 to the largest int and then start again at 1.
int nextAfter(int id) {
    // The limit is tested before adding, since adding 1 to the largest int would overflow. So 41
    // gives 42, while 2147483647 and anything below 1 give 1.
    return id >= std::numeric_limits<int>::max() || id < 1 ? 1 : id + 1;
}

// A missing key is accepted and leaves `out` as the caller set it, which is how a file without
// "nextId" keeps the default of 1. A caller that requires the key has to test for it first.
bool readId(const nlohmann::json& j, const char* key, int& out) {
    std::int32_t v = 0;
    if (!j.contains(key)) {
        return true;
    }
    if (!jsonToInt32(j[key], v) || v < 1) {
        return false;
    }
    out = v;
    return true;
}

// The file's channels, reminders and next id; false with the place of the first fault.
template <class Entry>
bool readState(const nlohmann::json& json, std::vector<NotificationChannel>& channels,
               std::vector<Entry>& entries, int& nextId, std::string& error) {
    // The lists are filled as the file is read, so after a failure they may hold the entries
    // before the fault. The caller passes temporaries and discards them in that case.
    if (!json.is_object()) {
        error = "expected an object of \"nextId\", \"channels\" and \"scheduled\"";
        return false;
    }
    if (!readId(json, "nextId", nextId)) {
        error = "nextId: expected a whole number from 1 to 2147483647";
        return false;
    }
    for (const char* list : {"channels", "scheduled"}) {
        if (json.contains(list) && !json[list].is_array()) {
            error = std::string(list) + ": expected a list";
            return false;
        }
    }
    // A missing list is read as an empty one. The shared empty array gives the references below
    // something that outlives them, and the presence test matters because indexing a const JSON
    // object with an absent key is undefined.
    static const nlohmann::json kNone = nlohmann::json::array();
    const nlohmann::json& channelList = json.contains("channels") ? json["channels"] : kNone;
    const nlohmann::json& scheduledList = json.contains("scheduled") ? json["scheduled"] : kNone;
    for (std::size_t i = 0; i < channelList.size(); ++i) {
        NotificationChannel channel;
        if (!fromJson(channelList[i], channel)) {
            error = "channels[" + std::to_string(i) + "]: expected a channel with a text \"id\"";
            return false;
        }
        channels.push_back(std::move(channel));
    }
    for (std::size_t i = 0; i < scheduledList.size(); ++i) {
        const nlohmann::json& s = scheduledList[i];
        Entry e;
        // The order counts: the "id" must be tested for because readId accepts its absence, and
        // "timer" must be known to be text before value() below, which throws on another type.
        if (!fromJson(s, e.scheduled) || !s.contains("id") || !readId(s, "id", e.scheduled.id) ||
            (s.contains("timer") && !s["timer"].is_string())) {
            error = "scheduled[" + std::to_string(i) +
                    "]: expected a reminder with an \"id\" from 1 to 2147483647 and a "
                    "\"fireTime\"";
            return false;
        }
        e.timerUnit = s.value("timer", std::string());
        entries.push_back(std::move(e));
    }
    return true;
}

// The names sendNotification gives: the prefix, then the process, the id and the time in digits.
// A name read back from the file is stopped only when it is one of these, so a changed file
// cannot make the game stop another program's unit.
bool isReminderUnit(const std::string& unit) {
    // The prefix alone is refused as well. With the prefix in front, "4321-7-1700000000" passes,
    // while any letter, dot or slash after it fails, so the name is kept without its ".timer"
    // ending.
    if (!unit.starts_with(kUnitPrefix) || unit.size() == std::string_view(kUnitPrefix).size()) {
        return false;
    }
    return std::all_of(unit.begin() + static_cast<std::ptrdiff_t>(std::strlen(kUnitPrefix)),
                       unit.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

// A Clock module of the engine decides what "now" is, so due reminders follow the game's clock;
// without an engine or such a module the device's clock is used.
LocalDateTime nowOf(Engine* engine) {
    if (auto* clock = engine ? engine->module<Clock>() : nullptr) {
        return clock->now();
    }
    return DeviceClock().now();
}

} // namespace

// A variable that is set but empty counts as unset. The session bus is found either by its address
// variable or by the "bus" socket in the runtime directory; the user's service manager only by its
// private socket there, so without a runtime directory no timers are set.
DesktopSession DesktopSession::fromEnvironment() {
    DesktopSession s;
    s.searchPath = processSearchPath();
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path runtimeDir = runtime && *runtime ? runtime : "";
    s.sessionBus = (bus && *bus) || (!runtimeDir.empty() && pathExists(runtimeDir / "bus"));
    s.systemdUser = !runtimeDir.empty() && pathExists(runtimeDir / "systemd" / "private");
    return s;
}

DesktopNotifications::DesktopNotifications(std::filesystem::path file, DesktopSession session)
    : file_(std::move(file)), session_(std::move(session)) {}

// The order matters: showDue takes the time through engine_ and goes through the entries that load
// has just filled.
void DesktopNotifications::attached(Engine& engine) {
    engine_ = &engine;
    load();
    showDue();
}

void DesktopNotifications::load() {
    // One game at a time uses the data folder: a temporary file of ours is a write cut short.
    removeTemporariesOf(file_);
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link does not pass for a missing
    // file. A file that is really absent is an ordinary first start and gives no warning.
    if (std::filesystem::symlink_status(file_, ec).type() ==
        std::filesystem::file_type::not_found) {
        return;
    }
    std::string error;
    nlohmann::json json = readDataJson(file_, error);
    std::vector<NotificationChannel> channels;
    std::vector<Entry> entries;
    int nextId = 1;
    // The members are replaced only after the whole file has been accepted. A file that does not
    // parse and one with the wrong contents both fall through to being moved aside below.
    if (!json.is_discarded() && !readState(json, channels, entries, nextId, error)) {
        error = file_.string() + ": " + error;
    } else if (!json.is_discarded()) {
        channels_ = std::move(channels);
        entries_ = std::move(entries);
        nextId_ = nextId;
        // Makes up for a "nextId" that is missing or too low. With a next id of 3 and reminders 5
        // and 8, it goes to 6 and then to 9. An id of 2147483647 wraps it to 1, and takeId then
        // steps over the ids in use.
        for (const auto& e : entries_) {
            if (e.scheduled.id >= nextId_) {
                nextId_ = nextAfter(e.scheduled.id);
            }
        }
        // Two reminders under one id (an edited file) could not be told apart when one is
        // cancelled or its timer set: the later ones get ids of their own.
        std::set<int> seen;
        // The first holder keeps the id. takeId checks against the complete list, so the
        // replacement cannot clash with a reminder further down. The new ids reach the file at the
        // next store.
        for (auto& e : entries_) {
            if (!seen.insert(e.scheduled.id).second) {
                e.scheduled.id = takeId();
                seen.insert(e.scheduled.id);
            }
        }
        return;
    }
    // Kept for whoever wants to look at it; the game starts with no channels or reminders.
    std::string moveError;
    // An empty path means the move failed, and the warning then carries the reason instead of the
    // new place.
    std::filesystem::path aside = moveAsideDamaged(file_, moveError);
    Log::warning("Notifications: " + error + "; " +
                 (aside.empty() ? moveError : "moved it to " + aside.string()) +
                 " and starting with no reminders");
}

// Writes the complete state each time. A failure is only logged: memory stays as it is, and the
// next successful store writes everything again. An empty "timer" marks a reminder with no
// confirmed timer.
void DesktopNotifications::store() const {
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : channels_) {
        channels.push_back(toJson(c));
    }
    nlohmann::json scheduled = nlohmann::json::array();
    for (const auto& e : entries_) {
        nlohmann::json j = toJson(e.scheduled);
        j["timer"] = e.timerUnit;
        scheduled.push_back(std::move(j));
    }
    nlohmann::json all = {{"nextId", nextId_}, {"channels", channels}, {"scheduled", scheduled}};
    // Written through a temporary file of its own and renamed: a full disk or a crash leaves the
    // previous file whole, and a link planted under either name is never written through.
    std::string text = all.dump(1) + "\n";
    std::string error;
    if (!writeFileAtomically(file_, std::vector<uint8_t>(text.begin(), text.end()), error)) {
        Log::warning("Notifications: could not save the reminders: " + error);
    }
}

// With nextId_ at 7 and reminders 7 and 8 in use, this returns 9 and leaves nextId_ at 10. Moving
// past the returned id keeps a cancelled reminder's id from being handed out again until the
// numbers wrap.
int DesktopNotifications::takeId() {
    auto inUse = [this](int id) {
        return std::any_of(entries_.begin(), entries_.end(),
                           [id](const Entry& e) { return e.scheduled.id == id; });
    };
    int id = nextId_;
    while (inUse(id)) {
        id = nextAfter(id);
    }
    nextId_ = nextAfter(id);
    return id;
}

// The pointer leads into channels_, so it must not be held across registerChannel, which may move
// the elements. An unknown id gives null.
const NotificationChannel* DesktopNotifications::channel(const std::string& id) const {
    for (const auto& c : channels_) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

// A null channel is allowed and counts as importance 3, which gives normal urgency; a reminder for
// an unregistered channel is therefore still shown.
std::vector<std::string> DesktopNotifications::notifierArgs(const std::string& notifier,
                                                            const NotificationChannel* channel,
                                                            const Notification& n) {
    // "--" ends the options, so a title that starts with a dash is still the title.
    return {notifier,
            std::string("--app-name=") + kAppName,
            std::string("--urgency=") + urgencyOf(channel ? channel->importance : 3),
            "--",
            n.title,
            n.text};
}

std::vector<std::string> DesktopNotifications::timerArgs(const std::string& systemdRun,
                                                         const std::string& unit,
                                                         const std::vector<std::string>& command,
                                                         const LocalDateTime& when) {
    // "--collect" lets systemd unload the unit even when its command failed. The accuracy is set
    // because a systemd timer may otherwise fire up to a minute late. The time's text has to
    // remain in a form systemd's calendar syntax accepts.
    std::vector<std::string> args = {systemdRun,
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + unit,
                                     std::string("--description=") + kAppName + " reminder",
                                     "--on-calendar=" + when.toString(),
                                     "--timer-property=AccuracySec=1s",
                                     "--"};
    // Only the command is escaped, as it becomes part of the unit; the options before it are read
    // by systemd-run itself.
    for (const auto& c : command) {
        args.push_back(literalForUnit(c));
    }
    return args;
}

std::vector<std::string> DesktopNotifications::stopArgs(const std::string& systemctl,
                                                        const std::vector<std::string>& units) {
    std::vector<std::string> args = {systemctl, "--user", "--quiet", "stop", "--"};
    for (const auto& unit : units) {
        // systemd-run makes a timer and a service under the same name. Stopping the timer is what
        // keeps the reminder from firing.
        args.push_back(unit + ".timer");
    }
    return args;
}

// True means that the notifier was started, not that it succeeded; its exit code is not acted on.
// On false, showDue keeps the reminder for another start.
bool DesktopNotifications::showNow(const Entry& entry) {
    std::string notifier = findProgram(kNotifier, session_.searchPath);
    if (!session_.sessionBus || notifier.empty()) {
        return false;
    }
    Helper h;
    std::string error;
    auto args =
        notifierArgs(notifier, channel(entry.scheduled.channelId), entry.scheduled.notification);
    if (!h.process.start(args, error)) {
        Log::warning("Notifications: " + error);
        return false;
    }
    helpers_.push_back(std::move(h));
    return true;
}

void DesktopNotifications::showDue() {
    LocalDateTime now = nowOf(engine_);
    int kept = 0;
    bool changed = false;
    std::vector<Entry> left;
    for (auto& e : entries_) {
        // A reminder due exactly now counts as due. Entries that stay are moved to `left` in their
        // order, so `e` must not be used after such a move.
        if (now < e.scheduled.notification.fireTime) {
            left.push_back(std::move(e));
            continue;
        }
        // A timer has shown it at its time already.
        if (!e.timerUnit.empty()) {
            changed = true;
            continue;
        }
        if (showNow(e)) {
            Log::info("Notifications: showing the reminder due " +
                      e.scheduled.notification.fireTime.toString());
            changed = true;
            continue;
        }
        ++kept;
        left.push_back(std::move(e));
    }
    entries_ = std::move(left);
    if (kept > 0) {
        Log::info("Notifications: " + std::to_string(kept) +
                  " due reminder(s) kept; no notification service to show them");
    }
    // Reminders that were merely kept leave the file as it was, so nothing is written for them.
    if (changed) {
        store();
    }
}

// Registering a known id replaces that channel in place, so ids stay unique and the order of the
// channels is kept.
void DesktopNotifications::registerChannel(const NotificationChannel& c) {
    for (auto& existing : channels_) {
        if (existing.id == c.id) {
            existing = c;
            store();
            return;
        }
    }
    channels_.push_back(c);
    store();
}

int DesktopNotifications::sendNotification(const Notification& notification,
                                           const std::string& channelId) {
    Entry e;
    e.scheduled = {takeId(), channelId, notification};
    int id = e.scheduled.id;
    std::string systemdRun = findProgram(kSystemdRun, session_.searchPath);
    std::string notifier = findProgram(kNotifier, session_.searchPath);
    // All four are needed: the manager and systemd-run to set the timer, the bus and notify-send
    // to show the reminder when it fires. The log names the first one missing.
    if (!session_.sessionBus || !session_.systemdUser || systemdRun.empty() || notifier.empty()) {
        Log::info("Notifications: no " +
                  std::string(!session_.sessionBus    ? "session bus"
                              : !session_.systemdUser ? "systemd user session"
                              : systemdRun.empty()    ? kSystemdRun
                                                      : kNotifier) +
                  "; the reminder for " + notification.fireTime.toString() +
                  " is kept and shown at the next start");
    } else {
        // The data directory's reminders share the user's manager with every other game
        // folder, so the unit name carries this process and the reminder's id.
        std::string unit = kUnitPrefix + std::to_string(static_cast<long>(getpid())) + "-" +
                           std::to_string(id) + "-" +
                           std::to_string(static_cast<long long>(notification.fireTime.toEpoch()));
        // The unit name travels with the helper and not yet with the entry. Until the helper has
        // exited with 0, the reminder counts as having no timer and would be shown at the next
        // start.
        Helper h;
        h.entryId = id;
        h.unit = unit;
        std::string error;
        auto command = notifierArgs(notifier, channel(channelId), notification);
        if (h.process.start(timerArgs(systemdRun, unit, command, notification.fireTime), error)) {
            helpers_.push_back(std::move(h));
        } else {
            Log::warning("Notifications: " + error + "; the reminder is shown at the next start");
        }
    }
    // Adding the entry after starting the helper is in time, because exit codes are only collected
    // by later calls, which look the entry up by its id.
    entries_.push_back(std::move(e));
    store();
    return id;
}

void DesktopNotifications::cancelNotification(int id) {
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [id](const Entry& e) { return e.scheduled.id == id; });
    if (entry == entries_.end()) {
        return;
    }
    // Copied because the entry is erased before the name is used.
    std::string unit = entry->timerUnit;
    // A timer still being set is waited for, so that it is stopped rather than left to fire.
    for (auto h = helpers_.begin(); h != helpers_.end();) {
        if (h->entryId != id) {
            ++h;
            continue;
        }
        // The helper is removed here without going through finished, so its unit name is taken
        // directly. After a failed exit no timer was set, and the name stays as the entry had it.
        if (h->process.wait() == 0) {
            unit = h->unit;
        }
        h = helpers_.erase(h);
    }
    entries_.erase(entry);
    store();
    if (unit.empty()) {
        return;
    }
    if (!isReminderUnit(unit)) {
        Log::warning("Notifications: \"" + unit +
                     "\" is not a reminder timer of the game; it is left alone");
        return;
    }
    // Only queued, so that several cancels in one frame lead to a single systemctl call.
    timersToStop_.push_back(unit);
}

void DesktopNotifications::stopCancelledTimers() {
    if (timersToStop_.empty()) {
        return;
    }
    // The queue is emptied before anything is attempted, so a stop that cannot be started is
    // logged once and not tried again each frame.
    std::vector<std::string> units = std::move(timersToStop_);
    timersToStop_.clear();
    std::string systemctl = findProgram(kSystemctl, session_.searchPath);
    if (!session_.systemdUser || systemctl.empty()) {
        Log::info("Notifications: no " +
                  std::string(!session_.systemdUser ? "systemd user session" : kSystemctl) +
                  "; the user timers of " + std::to_string(units.size()) +
                  " cancelled reminder(s) are left to fire");
        return;
    }
    Helper h;
    std::string error;
    if (!h.process.start(stopArgs(systemctl, units), error)) {
        Log::warning("Notifications: " + error + "; the user timers of " +
                     std::to_string(units.size()) + " cancelled reminder(s) are left to fire");
        return;
    }
    helpers_.push_back(std::move(h));
}

std::vector<ScheduledNotification> DesktopNotifications::pending() const {
    std::vector<ScheduledNotification> out;
    for (const auto& e : entries_) {
        out.push_back(e.scheduled);
    }
    return out;
}

// An entryId of 0 marks helpers that show a reminder or stop timers, which have nothing to record;
// real ids start at 1. Storing the unit after success is what makes the next start drop the
// reminder instead of showing it a second time.
void DesktopNotifications::finished(const Helper& helper, int exitCode) {
    if (helper.entryId == 0) {
        return;
    }
    if (exitCode != 0) {
        Log::warning("Notifications: the user timer could not be set (exit " +
                     std::to_string(exitCode) + "); the reminder is shown at the next start");
        return;
    }
    for (auto& e : entries_) {
        if (e.scheduled.id == helper.entryId) {
            e.timerUnit = helper.unit;
            store();
        }
    }
}

void DesktopNotifications::frameEnd(float /*realDeltaSeconds*/) {
    // Done first, so that a stop command started now is already among the helpers polled below.
    stopCancelledTimers();
    for (std::size_t i = 0; i < helpers_.size();) {
        int code = 0;
        if (!helpers_[i].process.poll(code)) {
            ++i;
            continue;
        }
        // Moved out before the erase, which would destroy it. The index stays put because the next
        // helper slides into this place.
        Helper done = std::move(helpers_[i]);
        helpers_.erase(helpers_.begin() + static_cast<std::ptrdiff_t>(i));
        finished(done, code);
    }
}

// Blocks until each helper has exited, including the stop command started here, so timers just set
// get their names into the file. Afterwards no helper is left.
void DesktopNotifications::waitForHelpers() {
    stopCancelledTimers();
    std::vector<Helper> helpers = std::move(helpers_);
    helpers_.clear();
    for (auto& h : helpers) {
        finished(h, h.process.wait());
    }
}

} // namespace engine
